// The game's C++ flow, compiled to WebAssembly, as a JavaScript object.
// Every rule and every text comes from the module; this file only moves
// numbers and strings across. The page and the engine's node check share it.

const decoder = new TextDecoder();

// The game's face as engine/face/GameFlow.h declares it, filled in when the
// page is built: { key: GameKey's codes and bits, focus: KeyFocus, answer:
// KeyAnswer::Kind }, each by its name there.
const face = @FACE@;

// The keys and modifier bits by the names KeyboardEvent gives them.
const keyCodes = {
  Enter: face.key.Return,
  ArrowLeft: face.key.Left,
  ArrowRight: face.key.Right,
  ArrowUp: face.key.Up,
  ArrowDown: face.key.Down,
  Home: face.key.Home,
  End: face.key.End,
};
const modifierBits = { shiftKey: face.key.Shift, ctrlKey: face.key.Control, altKey: face.key.Alt, metaKey: face.key.Meta };
const keypadBit = face.key.Keypad;
const altGraphBit = face.key.AltGraph;
const keypadLocation = 3;  // KeyboardEvent.DOM_KEY_LOCATION_NUMPAD
// KeyFocus and KeyAnswer::Kind by the page's names for them: the face's, with
// a small first letter.
const pageName = (name) => name[0].toLowerCase() + name.slice(1);
const focusCodes = Object.fromEntries(Object.entries(face.focus).map(([name, code]) => [pageName(name), code]));
const answerKinds = Object.fromEntries(Object.entries(face.answer).map(([name, code]) => [code, pageName(name)]));

// The module is built stand-alone and asks its host for two things only: the
// clock that seeds the computer's random opening, and an exit that a
// library never takes in play.
function hostImports(memory) {
  return {
    wasi_snapshot_preview1: {
      clock_time_get(clockId, precision, timeOut) {
        const nanoseconds = BigInt(Math.round((performance.timeOrigin + performance.now()) * 1e6));
        new DataView(memory().buffer).setBigUint64(timeOut, nanoseconds, true);
        return 0;
      },
      proc_exit(code) {
        throw new Error(`game engine stopped (${code})`);
      },
    },
  };
}

// bytes: the module's file, as an ArrayBuffer or typed array.
export async function loadGame(bytes) {
  let exports;
  const { instance } = await WebAssembly.instantiate(bytes, hostImports(() => exports.memory));
  exports = instance.exports;
  exports._initialize();

  const text = (pointer) => {
    const memory = new Uint8Array(exports.memory.buffer);
    return decoder.decode(memory.subarray(pointer, memory.indexOf(0, pointer)));
  };

  return {
    playerFirst: () => exports.game_player_first(),
    computerFirst: () => exports.game_computer_first(),
    playCell: (cell) => exports.game_play_cell(cell) === 1,
    // event: a KeyboardEvent, or an object with its key, location, repeat,
    // modifier flags and getModifierState. focus: where the focus was,
    // 'cell' (with the cell's number), 'button' (with which, counted from 1,
    // of how many buttons that take the focus) or 'elsewhere'. Returns what
    // the page does next: { kind: 'pass' | 'taken' | 'focusCell' | 'press' |
    // 'focusButton', cell, button }. A key that the face has no code for
    // (Tab, Escape) reaches the game as none.
    key: (event, focus, place = 0, places = 0) => {
      const code = [...event.key].length === 1 ? event.key.codePointAt(0) : (keyCodes[event.key] ?? 0);
      let modifiers = event.location === keypadLocation ? keypadBit : 0;
      for (const [flag, bit] of Object.entries(modifierBits)) {
        modifiers |= event[flag] ? bit : 0;
      }
      // AltGr, which browsers on Windows report as Control and Alt as well:
      // there the three come together. Beside AltGr alone (Linux), a Control
      // or Alt is a real one, and keeps the key the browser's.
      if (event.getModifierState?.('AltGraph')) {
        if (event.ctrlKey && event.altKey) {
          modifiers &= ~(modifierBits.ctrlKey | modifierBits.altKey);
        }
        modifiers |= altGraphBit;
      }
      const [cell, button, buttons] = focus === 'button' ? [0, place, places] : [place, 0, 0];
      const answer = exports.game_key(code, modifiers, event.repeat ? 1 : 0, focusCodes[focus], cell, button, buttons);
      return { kind: answerKinds[answer & 0xff], cell: (answer >> 8) & 0xff, button: answer >> 16 };
    },
    gridShown: () => exports.game_grid_shown() === 1,
    cellText: (cell) => text(exports.game_cell_text(cell)),
    cellName: (cell) => text(exports.game_cell_name(cell)),
    status: () => text(exports.game_status()),
    announcement: () => text(exports.game_announcement()),
  };
}
