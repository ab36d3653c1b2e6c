// The nine openings of the person, by clicks, in one tab: each new game from
// the button, each reply and count as on the desktop, and clicks that the
// game ignores.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { boardAfter, openings } from './Openings.mjs';
import { button, cell, playGame, readWindow, useSession } from './PageSession.mjs';

const shared = useSession();

test('before the first game the board is hidden', async () => {
  const shown = await readWindow(shared.page);
  assert.equal(shown.board, '');
  assert.equal(shown.status, "let's play tic tac toe");
});

test('each opening gets the desktop reply and count', async (t) => {
  for (const opening of openings) {
    await t.test(`person opens in cell ${opening.cell}`, async () => {
      await shared.page.click(button('new game - player first'));
      assert.deepEqual(await readWindow(shared.page).then(({ board, status }) => ({ board, status })),
        { board: '.........', status: "let's play" });
      await shared.page.click(cell(opening.cell));
      const shown = await readWindow(shared.page);
      assert.equal(shown.board, boardAfter(opening));
      assert.equal(shown.status, `COMPUTER moves after ${opening.combinations} combinations`);
      assert.equal(shown.announcement, opening.announcement);
      assert.equal(shown.names[opening.cell - 1], `cell ${opening.cell}: X`);
      assert.equal(shown.names[opening.reply - 1], `cell ${opening.reply}: 0`);
    });
  }
});

test('a click on a taken cell changes nothing and says nothing new', async () => {
  await playGame(shared.page, [5]);
  const before = await readWindow(shared.page);
  await shared.page.click(cell(1));
  await shared.page.click(cell(5));
  assert.deepEqual(await readWindow(shared.page), before);
});

test('the computer-first button stays disabled', async () => {
  assert.equal(await shared.page.property(button('new game - computer first'), 'disabled'), true);
});
