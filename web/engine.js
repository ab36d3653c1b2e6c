// The game's C++ flow, compiled to WebAssembly, as a JavaScript object.
// Every rule and every text comes from the module; this file only moves
// numbers and strings across. The page and the engine's node check share it.

const decoder = new TextDecoder();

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
    // A key as KeyboardEvent.key gives it; names of keys such as "Enter" are no digits.
    cellForKey: (key) => ([...key].length === 1 ? exports.game_cell_for_key(key.codePointAt(0)) : 0),
    cellBeside: (cell, rowStep, columnStep) => exports.game_cell_beside(cell, rowStep, columnStep),
    gridShown: () => exports.game_grid_shown() === 1,
    cellText: (cell) => text(exports.game_cell_text(cell)),
    cellName: (cell) => text(exports.game_cell_name(cell)),
    status: () => text(exports.game_status()),
    announcement: () => text(exports.game_announcement()),
  };
}
