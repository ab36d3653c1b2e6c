// The engine's WebAssembly module under node, through the page's own
// loader: the same answers as the desktop engine, before any browser runs.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { layoutKeys } from './LayoutKeys.mjs';
import { boardAfter, openings } from './Openings.mjs';
import { pageDir, requireTools } from './PageSession.mjs';

requireTools({ browser: false });
// As a module by its contents: without a package.json beside it that says
// so, node before version 20.19 would take a .js file for CommonJS.
const loader = readFileSync(path.join(pageDir, 'engine.js')).toString('base64');
const { loadGame } = await import(`data:text/javascript;base64,${loader}`);
const game = await loadGame(readFileSync(path.join(pageDir, 'tictactoe.wasm')));

const board = () => [1, 2, 3, 4, 5, 6, 7, 8, 9].map((i) => game.cellText(i).replace(' ', '.')).join('');

test('before the first game the grid is hidden and a play is ignored', () => {
  assert.equal(game.gridShown(), false);
  assert.equal(game.status(), "let's play tic tac toe");
  assert.equal(game.playCell(5), false);
  assert.equal(game.announcement(), '');
});

test('each opening of the person gets the desktop reply and count', async (t) => {
  for (const opening of openings) {
    await t.test(`person opens in cell ${opening.cell}`, () => {
      game.playerFirst();
      assert.equal(game.announcement(), "let's play");
      assert.equal(game.playCell(opening.cell), true);
      assert.equal(board(), boardAfter(opening));
      assert.equal(game.status(), `COMPUTER moves after ${opening.combinations} combinations`);
      assert.equal(game.announcement(), opening.announcement);
      assert.equal(game.cellName(opening.reply), `cell ${opening.reply}: 0`);
    });
  }
});

test('a lost game ends in "computer wins" and ignores plays after it', () => {
  game.playerFirst();
  for (const cell of [1, 2, 4]) {
    assert.equal(game.playCell(cell), true);
  }
  assert.equal(board(), 'XX0X0.0..');
  assert.equal(game.status(), 'computer wins');
  assert.equal(game.announcement(), 'computer plays cell 7, computer wins');
  assert.equal(game.playCell(9), false);
  assert.equal(game.announcement(), '');
  assert.equal(board(), 'XX0X0.0..');
});

test('the computer opens in one of cells 1 to 8, never 9', () => {
  const seen = new Set();
  for (let game_ = 0; game_ < 200; game_ += 1) {
    game.computerFirst();
    const cell = board().indexOf('0') + 1;
    assert.equal(board().replace('0', '.'), '.........');
    assert.ok(cell >= 1 && cell <= 8, `opened in cell ${cell}`);
    assert.equal(game.announcement(), `computer plays cell ${cell}, let's play`);
    seen.add(cell);
  }
  assert.ok(seen.size > 1, 'the opening varies from game to game');
});

// Keys as the page passes them on, with where the focus was, the answer and
// the cell the person plays, if any: the key codes, modifier bits and answers
// cross the module's boundary as the game's face numbers them.
const keyCases = [
  { why: 'a digit plays its cell', event: { key: '5' }, focus: ['elsewhere'], answer: { kind: 'taken', cell: 0 },
    plays: 5 },
  { why: 'a keypad digit is a digit', event: { key: '3', location: 3 }, focus: ['button'],
    answer: { kind: 'taken', cell: 0 }, plays: 3 },
  { why: 'a digit with Control is no play', event: { key: '6', ctrlKey: true }, focus: ['cell', 6],
    answer: { kind: 'pass', cell: 0 } },
  { why: 'other characters are no play', event: { key: '\u0645' }, focus: ['elsewhere'], answer: { kind: 'pass', cell: 0 } },
  { why: 'keys the game has no code for pass', event: { key: 'Tab' }, focus: ['cell', 5], answer: { kind: 'pass', cell: 0 } },
  { why: 'Right moves along the board', event: { key: 'ArrowRight' }, focus: ['cell', 5],
    answer: { kind: 'focusCell', cell: 6 } },
  { why: 'Up stops at the edge', event: { key: 'ArrowUp' }, focus: ['cell', 2], answer: { kind: 'focusCell', cell: 2 } },
  { why: 'Down from the top row', event: { key: 'ArrowDown' }, focus: ['cell', 3], answer: { kind: 'focusCell', cell: 6 } },
  { why: 'Home goes to the start of the row', event: { key: 'Home' }, focus: ['cell', 6],
    answer: { kind: 'focusCell', cell: 4 } },
  { why: 'End goes to the end of the row', event: { key: 'End' }, focus: ['cell', 7], answer: { kind: 'focusCell', cell: 9 } },
  { why: 'Control+Home goes to the first cell', event: { key: 'Home', ctrlKey: true }, focus: ['cell', 9],
    answer: { kind: 'focusCell', cell: 1 } },
  { why: 'Control+End goes to the last cell', event: { key: 'End', ctrlKey: true }, focus: ['cell', 5],
    answer: { kind: 'focusCell', cell: 9 } },
  { why: 'Shift+End is no move', event: { key: 'End', shiftKey: true }, focus: ['cell', 5], answer: { kind: 'pass', cell: 0 } },
  { why: 'Right goes along the buttons', event: { key: 'ArrowRight' }, focus: ['button', 1, 2],
    answer: { kind: 'focusButton', button: 2 } },
  { why: 'Left stops at the first button', event: { key: 'ArrowLeft' }, focus: ['button', 1, 2],
    answer: { kind: 'focusButton', button: 1 } },
  { why: 'Down stops at the last button', event: { key: 'ArrowDown' }, focus: ['button', 2, 2],
    answer: { kind: 'focusButton', button: 2 } },
  { why: 'Left is no key on a button the page did not place', event: { key: 'ArrowLeft' }, focus: ['button'],
    answer: { kind: 'pass', cell: 0 } },
  { why: 'Return presses a button', event: { key: 'Enter' }, focus: ['button'], answer: { kind: 'press', cell: 0 } },
  { why: 'a held Return presses it once', event: { key: 'Enter', repeat: true }, focus: ['button'],
    answer: { kind: 'taken', cell: 0 } },
  { why: 'the keypad Enter is Return', event: { key: 'Enter', location: 3 }, focus: ['button'],
    answer: { kind: 'press', cell: 0 } },
];

test('keys through the module, in one game', async (t) => {
  game.playerFirst();
  for (const step of keyCases) {
    await t.test(step.why, () => {
      const before = board();
      assert.deepEqual(game.key(step.event, ...step.focus), { cell: 0, button: 0, ...step.answer });
      const played = [...board()].flatMap((mark, i) => (mark === 'X' && before[i] !== 'X' ? [i + 1] : []));
      assert.deepEqual(played, step.plays ? [step.plays] : []);
    });
  }
});

// The loader passes on the character typed and the modifiers, AltGr's state
// as the event's getModifierState tells it.
test('digits from real layouts', async (t) => {
  for (const step of layoutKeys) {
    await t.test(step.why, () => {
      game.playerFirst();
      const answer = game.key({ ...step.init, getModifierState: (name) => name === 'AltGraph' && step.altGraph },
        'elsewhere');
      assert.deepEqual(answer, { kind: step.plays ? 'taken' : 'pass', cell: 0, button: 0 });
      assert.equal(board()[4], step.plays ? 'X' : '.');
    });
  }
});
