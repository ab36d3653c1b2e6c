// The engine's WebAssembly module under node, through the page's own
// loader: the same answers as the desktop engine, before any browser runs.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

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
      assert.equal(game.announcement(),
        `computer plays cell ${opening.reply}, COMPUTER moves after ${opening.combinations} combinations`);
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

test('keys play the cell of their digit; other keys and names of keys do not', () => {
  const cases = { 1: 1, 5: 5, 9: 9, 0: 0, a: 0, Enter: 0, F1: 0, '\u0665': 0 };
  for (const [key, cell] of Object.entries(cases)) {
    assert.equal(game.cellForKey(key), cell, key);
  }
});
