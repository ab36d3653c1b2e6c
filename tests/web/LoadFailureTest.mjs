// A page whose engine module cannot load says so in its status line, shown
// and spoken, instead of sitting silent: the module missing from the site,
// and a file in its place that is no module. Each case serves a copy of the
// built page with its module broken. A page whose service worker the browser
// refuses (a host that serves it as plain text) still plays, and says in the
// console why it will not play offline.

import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';

import { cannot } from './Browsers.mjs';
import { pageDir, playGame, readWindow, requireTools, useSession, waitUntilDrawn } from './PageSession.mjs';

// Each breakage, and what the page's report in the console says of it: a
// module missing from the site is a failed request, not a module that did not
// compile.
const breakages = {
  missing: { breakModule: (module) => rmSync(module), says: /tictactoe\.wasm: 404\b/ },
  'not-a-module': {
    breakModule: (module) => writeFileSync(module, 'not a WebAssembly module'),
    says: /CompileError/,
  },
};

requireTools();
const site = mkdtempSync(path.join(tmpdir(), 'tictactoe-broken-'));
after(() => rmSync(site, { recursive: true, force: true }));
for (const [name, { breakModule }] of Object.entries(breakages)) {
  cpSync(pageDir, path.join(site, name), { recursive: true });
  breakModule(path.join(site, name, 'tictactoe.wasm'));
}
cpSync(pageDir, path.join(site, 'worker-refused'), { recursive: true });

const shared = useSession({
  openTab: false,
  site,
  host: { types: { '/worker-refused/sw.js': 'text/plain; charset=utf-8' } },
});

test('without its module the page says that the game could not load', async (t) => {
  for (const [name, { says }] of Object.entries(breakages)) {
    await t.test(name, async (st) => {
      const page = await shared.session.browser.newPage();
      await page.goto(`${shared.session.url}${name}/`);
      await page.waitFor(() => document.querySelector('[role="status"]').textContent
        !== "let's play tic tac toe");
      const shown = await readWindow(page);
      assert.deepEqual({ board: shown.board, status: shown.status, said: shown.announcement },
        { board: '', status: 'the game could not load', said: 'the game could not load' });
      // The console has the page's own report, from its script, and, in
      // Chromium, the failed request for the module; nothing else.
      const messages = await page.takeConsoleMessages();
      assert.ok(messages.some((message) => message.includes('/game.js')), messages.join('\n'));
      if (cannot('errorText')) {
        st.diagnostic(`what the report says is not checked: ${cannot('errorText')}`);
      } else {
        assert.ok(messages.some((message) => message.includes('/game.js') && says.test(message)), messages.join('\n'));
      }
      assert.deepEqual(messages.filter((message) => !/\/game\.js|\/tictactoe\.wasm/.test(message)), []);
      await page.close();
    });
  }
});

test('without its service worker the page plays and the console says why', async () => {
  const page = await shared.session.browser.newPage();
  await page.goto(`${shared.session.url}worker-refused/`);
  await waitUntilDrawn(page);
  await page.waitFor(() => navigator.serviceWorker.getRegistration().then((registration) => !registration));
  await playGame(page, [1, 2, 4]);
  const shown = await readWindow(page);
  assert.deepEqual({ board: shown.board, status: shown.status }, { board: 'XX0X0.0..', status: 'computer wins' });
  // The page's one report, from its script, with the browser's reason,
  // the error's; and, in Chromium, the browser's own about it.
  const messages = await page.takeConsoleMessages();
  const pages = messages.filter((message) => message.includes('/game.js'));
  assert.equal(pages.length, 1, messages.join('\n'));
  assert.match(pages[0], /the game will not play offline: its service worker could not be registered: \w*Error: \S/);
  assert.deepEqual(messages.filter((message) => !message.includes('/game.js') && !message.includes("'text/plain'")), []);
  await page.close();
});
