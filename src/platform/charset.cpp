// Character codes: the system code, the display code (the PC character set with the Czech and
// Slovak letters at the places of the Czech DOS code page) and the conversion between them.
#include "platform/charset.h"

// System code: 1-31 the PC's symbols, 32-126 ASCII, 128-175 the Czech and Slovak letters
// (138 and 139 are the two halves of the criterion tag, private-use code points), 176-223 the
// PC's line-drawing and block characters, 224-254 the PC's Greek and mathematical signs, 255 ξ.
const char32_t systemToUnicode[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0: none ☺ ☻ ♥ ♦ ♣ ♠ •
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 8: ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 16: ► ◄ ↕ ‼ ¶ § ▬ ↨
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 24: ↑ ↓ → ← ∟ ↔ ▲ ▼
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 32:   ! " # $ % & '
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 40: ( ) * + , - . /
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 48: 0 1 2 3 4 5 6 7
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 56: 8 9 : ; < = > ?
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 64: @ A B C D E F G
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 72: H I J K L M N O
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 80: P Q R S T U V W
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 88: X Y Z [ \ ] ^ _
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 96: ` a b c d e f g
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 104: h i j k l m n o
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 112: p q r s t u v w
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 120: x y z { | } ~ ⌂
    0x010C, 0x00FC, 0x00E9, 0x010F, 0x00E4, 0x010E, 0x0164, 0x010D,  // 128: Č ü é ď ä Ď Ť č
    0x011B, 0x011A, 0xE001, 0xE000, 0x013E, 0x013A, 0x00C4, 0x00C1,  // 136: ě Ě tag tag ľ ĺ Ä Á
    0x00C9, 0x017E, 0x017D, 0x00F4, 0x00F6, 0x00D3, 0x016F, 0x00DA,  // 144: É ž Ž ô ö Ó ů Ú
    0x00FD, 0x00D6, 0x00DC, 0x0160, 0x013D, 0x00DD, 0x0158, 0x0165,  // 152: ý Ö Ü Š Ľ Ý Ř ť
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0148, 0x0147, 0x016E, 0x00D4,  // 160: á í ó ú ň Ň Ů Ô
    0x0161, 0x0159, 0x0155, 0x0154, 0x0139, 0x00CD, 0x00AB, 0x00BB,  // 168: š ř ŕ Ŕ Ĺ Í « »
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176: ░ ▒ ▓ │ ┤ ╡ ╢ ╖
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184: ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192: └ ┴ ┬ ├ ─ ┼ ╞ ╟
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200: ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208: ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216: ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224: α ß Γ π Σ σ µ τ
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232: Φ Θ Ω δ ∞ φ ε ∩
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240: ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x03BE,  // 248: ° ∙ · √ ⁿ ² ■ ξ
};

// Display code: the PC's character set, with the national letters where the Czech DOS code
// page has them (so a Czech adapter shows them; a standard one shows its own signs there).
const char32_t displayToUnicode[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0: none ☺ ☻ ♥ ♦ ♣ ♠ •
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 8: ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 16: ► ◄ ↕ ‼ ¶ § ▬ ↨
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 24: ↑ ↓ → ← ∟ ↔ ▲ ▼
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 32:   ! " # $ % & '
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 40: ( ) * + , - . /
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 48: 0 1 2 3 4 5 6 7
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 56: 8 9 : ; < = > ?
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 64: @ A B C D E F G
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 72: H I J K L M N O
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 80: P Q R S T U V W
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 88: X Y Z [ \ ] ^ _
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 96: ` a b c d e f g
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 104: h i j k l m n o
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 112: p q r s t u v w
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 120: x y z { | } ~ ⌂
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x00E5, 0x00E7,  // 128: Ç ü é â ä ů å ç
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136: ê ë è ï î ì Ä Å
    0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x00F9,  // 144: É Ĺ ĺ ô ö Ľ ľ ù
    0x00FF, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x00A5, 0x20A7, 0x010D,  // 152: ÿ Ö Ü Ť ť ¥ ₧ č
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x017D, 0x017E,  // 160: á í ó ú ñ Ñ Ž ž
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x010C, 0x00A1, 0x00AB, 0x00BB,  // 168: ¿ ⌐ ¬ ½ Č ¡ « »
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x2562, 0x011A,  // 176: ░ ▒ ▓ │ ┤ Á ╢ Ě
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184: ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192: └ ┴ ┬ ├ ─ ┼ ╞ ╟
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200: ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    0x2568, 0x2564, 0x010E, 0x2559, 0x010F, 0x0147, 0x00CD, 0x256B,  // 208: ╨ ╤ Ď ╙ ď Ň Í ╫
    0x011B, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x016E, 0x2580,  // 216: ě ┘ ┌ █ ▄ ▌ Ů ▀
    0x00D3, 0x00DF, 0x00D4, 0x03C0, 0x03A3, 0x0148, 0x0160, 0x0161,  // 224: Ó ß Ô π Σ ň Š š
    0x0154, 0x00DA, 0x0155, 0x03B4, 0x00FD, 0x00DD, 0x03B5, 0x2229,  // 232: Ŕ Ú ŕ δ ý Ý ε ∩
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240: ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x0158, 0x0159, 0x25A0, 0x00A0,  // 248: ° ∙ · √ Ř ř ■ U+00A0
};

// System code -> display code. A code without a display equivalent shows a near sign: a
// line-drawing character of the plain kind, the letter without its accent, or '?'.
const uint8_t conversionTable[256] = {
      0,   1,   2,   3,   4,   5,   6,   7,  // 0: none ☺ ☻ ♥ ♦ ♣ ♠ •
      8,   9,  10,  11,  12,  13,  14,  15,  // 8: ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼
     16,  17,  18,  19,  20,  21,  22,  23,  // 16: ► ◄ ↕ ‼ ¶ § ▬ ↨
     24,  25,  26,  27,  28,  29,  30,  31,  // 24: ↑ ↓ → ← ∟ ↔ ▲ ▼
     32,  33,  34,  35,  36,  37,  38,  39,  // 32:   ! " # $ % & '
     40,  41,  42,  43,  44,  45,  46,  47,  // 40: ( ) * + , - . /
     48,  49,  50,  51,  52,  53,  54,  55,  // 48: 0 1 2 3 4 5 6 7
     56,  57,  58,  59,  60,  61,  62,  63,  // 56: 8 9 : ; < = > ?
     64,  65,  66,  67,  68,  69,  70,  71,  // 64: @ A B C D E F G
     72,  73,  74,  75,  76,  77,  78,  79,  // 72: H I J K L M N O
     80,  81,  82,  83,  84,  85,  86,  87,  // 80: P Q R S T U V W
     88,  89,  90,  91,  92,  93,  94,  95,  // 88: X Y Z [ \ ] ^ _
     96,  97,  98,  99, 100, 101, 102, 103,  // 96: ` a b c d e f g
    104, 105, 106, 107, 108, 109, 110, 111,  // 104: h i j k l m n o
    112, 113, 114, 115, 116, 117, 118, 119,  // 112: p q r s t u v w
    120, 121, 122, 123, 124, 125, 126, 127,  // 120: x y z { | } ~ ⌂
    172, 129, 130, 212, 132, 210, 155, 159,  // 128: Č ü é ď ä Ď Ť č
    216, 183,  63,  63, 150, 146, 142, 181,  // 136: ě Ě ? ? ľ ĺ Ä Á
    144, 167, 166, 147, 148, 224, 133, 233,  // 144: É ž Ž ô ö Ó ů Ú
    236, 153, 154, 230, 149, 237, 252, 156,  // 152: ý Ö Ü Š Ľ Ý Ř ť
    160, 161, 162, 163, 229, 213, 222, 226,  // 160: á í ó ú ň Ň Ů Ô
    231, 253, 234, 232, 145, 214, 174, 175,  // 168: š ř ŕ Ŕ Ĺ Í « »
    176, 177, 178, 179, 180, 180, 182, 191,  // 176: ░ ▒ ▓ │ ┤ ┤ ╢ ┐
    184, 185, 186, 187, 188, 189, 190, 191,  // 184: ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    192, 193, 194, 195, 196, 197, 198, 199,  // 192: └ ┴ ┬ ├ ─ ┼ ╞ ╟
    200, 201, 202, 203, 204, 205, 206, 207,  // 200: ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    208, 209, 194, 211, 192, 218, 218, 215,  // 208: ╨ ╤ ┬ ╙ └ ┌ ┌ ╫
    197, 217, 218, 219, 220, 221, 219, 223,  // 216: ┼ ┘ ┌ █ ▄ ▌ █ ▀
     97, 225,  71, 227, 228, 115, 117, 116,  // 224: a ß G π Σ s u t
     70,  79,  79, 235,  56, 102, 238, 239,  // 232: F O O δ 8 f ε ∩
    240, 241, 242, 243, 244, 245, 246, 247,  // 240: ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈
    248, 249, 250, 251, 110,  50, 254, 120,  // 248: ° ∙ · √ n 2 ■ x
};

namespace {

int findCode(const char32_t (&table)[256], char32_t cp) {
  if (cp == 0) return 0;
  for (int c = 1; c < 256; ++c)
    if (table[c] == cp) return c;
  return -1;
}

std::string toUtf8(const char32_t (&table)[256], std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (unsigned char c : s) appendUtf8(out, table[c] == 0 ? U' ' : table[c]);
  return out;
}

// Decodes one UTF-8 character at s[i]; advances i. False on a broken sequence.
bool decodeUtf8(std::string_view s, size_t& i, char32_t& cp) {
  unsigned char b = static_cast<unsigned char>(s[i]);
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + extra > s.size() - 1) return false;
  cp = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char t = static_cast<unsigned char>(s[i + k]);
    if ((t >> 6) != 2) return false;
    cp = (cp << 6) | (t & 0x3F);
  }
  static const char32_t least[4] = {0, 0x80, 0x800, 0x10000};
  if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  i += extra + 1;
  return true;
}

}  // namespace

int unicodeToSystem(char32_t cp) { return findCode(systemToUnicode, cp); }
int unicodeToDisplay(char32_t cp) { return findCode(displayToUnicode, cp); }

std::string systemToUtf8(std::string_view s) { return toUtf8(systemToUnicode, s); }
std::string displayToUtf8(std::string_view s) { return toUtf8(displayToUnicode, s); }

bool utf8ToSystem(std::string_view utf8, std::string& out, size_t& badIndex) {
  out.clear();
  for (size_t i = 0; i < utf8.size();) {
    size_t at = i;
    char32_t cp = 0;
    int code = decodeUtf8(utf8, i, cp) ? unicodeToSystem(cp) : -1;
    if (code < 0) {
      badIndex = at;
      return false;
    }
    out.push_back(static_cast<char>(code));
  }
  return true;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}
