// After one visit the page comes back and plays with the network off and
// the server gone: the service worker serves every file from its cache.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openGame, readWindow, requireTools, startSession, waitUntilDrawn } from './PageSession.mjs';

requireTools();
let session;
before(async () => {
  session = await startSession();
});
after(() => session.close());

test('an offline reload plays a whole game', async () => {
  const page = await openGame(session);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await session.stopServer();
  await page.setOfflineMode(true);
  await page.reload();
  await waitUntilDrawn(page);

  await page.click('#Button1');
  for (const cell of [1, 2, 4]) {
    await page.click(`#Label${cell}`);
  }
  const shown = await readWindow(page);
  assert.equal(shown.board, 'XX0X0.0..');
  assert.equal(shown.status, 'computer wins');
  assert.deepEqual(page.errors, []);
});
