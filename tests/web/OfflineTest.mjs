// After one visit the page comes back and plays with the server gone, and
// then with the browser offline too, and its accessibility statement is
// there as well: the service worker serves every file from its cache. The server's files are never stored in the browser's own
// HTTP cache (see StaticServer.mjs), so only the worker can serve them.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { cannot } from './Browsers.mjs';
import { openGame, playGame, readWindow, useSession, waitUntilDrawn } from './PageSession.mjs';

const shared = useSession({ openTab: false });

async function reloadAndPlay() {
  await shared.page.reload();
  await playAfresh();
}

async function playAfresh() {
  await waitUntilDrawn(shared.page);
  await playGame(shared.page, [1, 2, 4]);
  const shown = await readWindow(shared.page);
  assert.deepEqual({ board: shown.board, status: shown.status }, { board: 'XX0X0.0..', status: 'computer wins' });
}

test('with the server gone a reload plays a whole game', async () => {
  shared.page = await openGame(shared.session);
  await shared.page.waitFor(() => navigator.serviceWorker.controller !== null);
  await shared.session.stopServer();
  await reloadAndPlay();
});

// Launchers and home screens open the page with a query of their own.
test('with the server gone the address with a query plays a whole game', async () => {
  await shared.page.goto(`${shared.session.url}?source=pwa`);
  await playAfresh();
});

test('offline too, a reload plays a whole game', { skip: cannot('offline') }, async () => {
  await shared.page.setOffline(true);
  await reloadAndPlay();
});

// The accessibility statement beside the game is one of the page's files.
// Last, since it leaves the game: in Firefox, a game page reached again from
// the statement and then reloaded under puppeteer's offline emulation gets
// no module from the worker, with or without the server.
test('with the server gone the accessibility statement is there', async () => {
  await shared.page.goto(`${shared.session.url}accessibility.html`);
  assert.equal(await shared.page.evaluate(() => document.querySelector('h1')?.textContent), 'Accessibility statement');
});
