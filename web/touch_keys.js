// The on-screen keys for touch screens and for the keys a desktop keeps: F1–F10, Esc, Enter,
// the arrows and the paging keys, Alt as a latch for the next key, and a text box that opens
// the device's keyboard for digits and names. Shown at once on a touch screen; elsewhere the
// Keys button unfolds them.
'use strict';
(function (M) {
  var row = document.getElementById('touch-keys');
  var keys = [['Esc', 'Escape'], ['F1'], ['F2'], ['F3'], ['F4'], ['F5'], ['F6'], ['F7'], ['F8'],
    ['F9'], ['F10'], ['Enter', 'Enter'], ['\u2190', 'ArrowLeft'], ['\u2191', 'ArrowUp'],
    ['\u2193', 'ArrowDown'], ['\u2192', 'ArrowRight'], ['PgUp', 'PageUp'], ['PgDn', 'PageDown'],
    ['Home', 'Home'], ['End', 'End'], ['Ins', 'Insert'], ['Del', 'Delete'], ['Bksp', 'Backspace']];
  var alt = false, altButton;

  function button(label, title, press) {
    var b = document.createElement('button');
    b.type = 'button';
    b.textContent = label;
    b.title = title;
    b.addEventListener('click', press);
    row.appendChild(b);
    return b;
  }
  function send(code, key, mods) {
    M.zenkSendKey(code, key, mods | (alt ? 4 : 0));
    alt = false;
    altButton.classList.remove('latched');
  }

  altButton = button('Alt', 'Alt for the next key', function () {
    alt = !alt;
    altButton.classList.toggle('latched', alt);
  });
  keys.forEach(function (k) {
    var b = button(k[0], k[1] || k[0], function () { send(k[1] || k[0], '', 0); });
    b.dataset.code = k[1] || k[0];
  });

  // Typed characters go to the program one by one; the box stays empty.
  var box = document.createElement('input');
  box.id = 'type-box';
  box.placeholder = 'abc 123';
  box.title = 'type digits and names here';
  box.autocomplete = 'off';
  box.setAttribute('autocapitalize', 'off');
  box.setAttribute('autocorrect', 'off');
  box.spellcheck = false;
  box.addEventListener('input', function () {
    Array.from(box.value).forEach(function (ch) {
      send('', ch, ch !== ch.toLowerCase() ? 1 : 0);
    });
    box.value = '';
  });
  // The named keys and the Ctrl and Alt keys of a hardware keyboard go to the program as such.
  box.addEventListener('keydown', function (e) {
    if (e.key.length < 2 && !e.ctrlKey && !e.altKey) return;
    if (/^(Unidentified|Process|Shift|Control|Alt|AltGraph|Meta|CapsLock)$/.test(e.key)) return;
    send(e.code || e.key, e.key, (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0));
    e.preventDefault();
  });
  row.appendChild(box);

  function show(shown) {
    row.hidden = !shown;
    document.getElementById('keys-button').setAttribute('aria-pressed', shown ? 'true' : 'false');
    M.zenkFit();
  }
  document.getElementById('keys-button').addEventListener('click', function () {
    show(row.hidden);
  });
  show(navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches);
})(Module);
