// Key-script tokens (the headless program's format) as the DevTools protocol's key events, so
// that the browser gets the keys a user would type.
'use strict';

const named = {
  Esc: ['Escape', 'Escape', 27], Enter: ['Enter', 'Enter', 13, '\r'], Bksp: ['Backspace', 'Backspace', 8],
  Tab: ['Tab', 'Tab', 9], Space: [' ', 'Space', 32, ' '], Up: ['ArrowUp', 'ArrowUp', 38],
  Down: ['ArrowDown', 'ArrowDown', 40], Left: ['ArrowLeft', 'ArrowLeft', 37],
  Right: ['ArrowRight', 'ArrowRight', 39], Home: ['Home', 'Home', 36], End: ['End', 'End', 35],
  PgUp: ['PageUp', 'PageUp', 33], PgDn: ['PageDown', 'PageDown', 34],
  Ins: ['Insert', 'Insert', 45], Del: ['Delete', 'Delete', 46]
};
for (let n = 1; n <= 10; ++n) named['F' + n] = ['F' + n, 'F' + n, 111 + n];
const modifierBits = {'S-': 8, 'C-': 2, 'A-': 1};  // the protocol's Shift, Ctrl and Alt

// The event of one typed character.
function charEvent(ch) {
  const upper = ch.toUpperCase();
  const code = /[0-9]/.test(ch) ? 'Digit' + ch : /[a-z]/i.test(ch) ? 'Key' + upper
    : ch === '.' ? 'Period' : ch === '-' ? 'Minus' : ch === ' ' ? 'Space' : '';
  const vk = /[0-9a-z ]/i.test(ch) ? upper.charCodeAt(0) : ch === '.' ? 190 : ch === '-' ? 189 : 0;
  return {key: ch, code, windowsVirtualKeyCode: vk, text: ch, modifiers: 0, typed: true};
}

// The script's items: {keys: [events]}, {waitMs} or {shot: file} (the page's canvas is looked at
// where the headless program writes its shot).
function parseKeyScript(source) {
  const items = [];
  const tokens = [];
  for (const line of source.split('\n')) {
    const re = /"((?:[^"\\]|\\.)*)"|(\S+)/g;
    let m;
    while ((m = re.exec(line))) {
      if (m[2] && m[2].startsWith('#')) break;
      tokens.push(m[1] !== undefined ? {text: m[1].replace(/\\(.)/g, '$1')} : {word: m[2]});
    }
  }
  for (const t of tokens) {
    if (t.text !== undefined) {
      items.push({keys: Array.from(t.text).map(charEvent)});
      continue;
    }
    let word = t.word, times = 1;
    const rep = word.match(/^(\d+)\*(.+)$/);
    if (rep) { times = Number(rep[1]); word = rep[2]; }
    const wait = word.match(/^wait:(\d+)$/);
    if (wait) { items.push({waitMs: Number(wait[1])}); continue; }
    const shot = word.match(/^shot:(.+)$/);
    if (shot) { items.push({shot: shot[1]}); continue; }
    let mods = 0;
    const pre = word.match(/^([SCA]-)(F\d+)$/);
    if (pre) { mods = modifierBits[pre[1]]; word = pre[2]; }
    const k = named[word];
    if (!k) throw new Error('the browser test cannot type the token ' + t.word);
    const event = {key: k[0], code: k[1], windowsVirtualKeyCode: k[2], modifiers: mods};
    if (k[3] && !mods) event.text = k[3];
    for (let i = 0; i < times; ++i) items.push({keys: [event]});
  }
  return items;
}

// Types one key: down (with its text) and up.
async function typeKey(session, e) {
  const down = Object.assign({type: e.text ? 'keyDown' : 'rawKeyDown'}, e);
  delete down.typed;
  await session.send('Input.dispatchKeyEvent', down);
  const up = Object.assign({}, down, {type: 'keyUp'});
  delete up.text;
  await session.send('Input.dispatchKeyEvent', up);
}

module.exports = {parseKeyScript, typeKey};
