// The top-row "5" key as real keyboard layouts deliver it to a page (key,
// code and modifiers as a keydown logger shows them under Linux, and AltGr as
// browsers on Windows report it; other scripts' digits as Persian, Hindi,
// Arabic and ADLaM layouts type them), and whether the person plays cell 5 by it:
// a digit plays with whatever Shift or AltGr its layout needs, and never
// with Control, Alt or Super. The module's test passes each to the page's
// loader, the browser test dispatches it in each engine.

export const layoutKeys = [
  { why: 'us, de: the "5" key', key: '5', plays: true },
  { why: 'fr, be, cz: Shift and the "5" key', key: '5', shiftKey: true, plays: true },
  { why: 'fr, be: the "5" key alone types a parenthesis', key: '(', plays: false },
  { why: 'lt: AltGr and the "5" key', key: '5', altGraph: true, plays: true },
  { why: 'lt on Windows: AltGr comes as Control and Alt too', key: '5', ctrlKey: true, altKey: true,
    altGraph: true, plays: true },
  { why: 'lt: Control, AltGr and the "5" key', key: '5', ctrlKey: true, altGraph: true, plays: false },
  { why: 'lt: Alt, AltGr and the "5" key', key: '5', altKey: true, altGraph: true, plays: false },
  { why: 'ir: the "5" key types a Persian five', key: '\u06F5', plays: true },
  { why: 'in: the "5" key types a Devanagari five', key: '\u096B', plays: true },
  { why: 'ara(digits): the "5" key types an Arabic-Indic five', key: '\u0665', plays: true },
  // A digit outside the Basic Multilingual Plane is two UTF-16 units long.
  { why: 'adlm: the "5" key types an ADLaM five', key: '\u{1E955}', plays: true },
  { why: 'ir: Control and the "5" key', key: '\u06F5', ctrlKey: true, plays: false },
  { why: 'ir: the "0" key types a Persian zero', key: '\u06F0', code: 'Digit0', plays: false },
  { why: 'us: Shift and the "5" key types a percent sign', key: '%', shiftKey: true, plays: false },
  { why: 'Control and the "5" key', key: '5', ctrlKey: true, plays: false },
  { why: 'Alt and the "5" key', key: '5', altKey: true, plays: false },
  { why: 'Super and the "5" key', key: '5', metaKey: true, plays: false },
  { why: 'Control and Alt without AltGr', key: '5', ctrlKey: true, altKey: true, plays: false },
].map(({ why, altGraph = false, plays, ...flags }) => ({ why, altGraph, plays, init: { code: 'Digit5', ...flags } }));
