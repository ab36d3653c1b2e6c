// After one visit the page comes back and plays with the network off and
// the server gone: the service worker serves every file from its cache.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openGame, playGame, readWindow, useSession, waitUntilDrawn } from './PageSession.mjs';

const shared = useSession({ openTab: false });

test('an offline reload plays a whole game', async () => {
  const page = await openGame(shared.session);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await shared.session.stopServer();
  await page.setOfflineMode(true);
  await page.reload();
  await waitUntilDrawn(page);

  await playGame(page, [1, 2, 4]);
  const shown = await readWindow(page);
  assert.equal(shown.board, 'XX0X0.0..');
  assert.equal(shown.status, 'computer wins');
  assert.deepEqual(page.errors, []);
});
