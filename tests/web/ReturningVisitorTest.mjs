// A visitor who comes back after the page was published again with two
// files changed gets the new page, online and offline: its service worker
// sees a new cache name, fills the new cache with the new files, takes over,
// and drops the old cache. So it is on a host that forbids caching and on
// one that lets the browser keep its files. The page is built twice here from the
// same sources, the second time with one rule added to the style sheet and
// one line to the page, and the server changes from the first build to the
// second between two visits.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import {
  appendFileSync, cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, utimesSync, writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';

import { cannot } from './Browsers.mjs';
import { openGame, pageDir, requireTools, startSession, waitUntilDrawn } from './PageSession.mjs';

const source = process.env.TICTACTOE_SOURCE_DIR ?? '';

requireTools();
const work = mkdtempSync(path.join(tmpdir(), 'tictactoe-republished-'));
after(() => rmSync(work, { recursive: true, force: true }));

// The page built by the project's own command, from `sources`, into `name`.
const [python, ...buildPage] = JSON.parse(readFileSync(process.env.TICTACTOE_BUILD_PAGE ?? '', 'utf8'));
function build(name, sources) {
  const out = path.join(work, name);
  const run = spawnSync(python, [...buildPage, '--sources', sources, '--out', out], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  return out;
}

const first = build('first', path.join(source, 'web'));
// Published a minute before the second build, as a host sees it: both are
// built within a second here, and a host's validator from the file's time
// and size would answer the second build's unchanged-size worker "not
// modified".
const aMinuteAgo = Date.now() / 1000 - 60;
for (const file of readdirSync(first)) {
  utimesSync(path.join(first, file), aMinuteAgo, aMinuteAgo);
}
const changed = path.join(work, 'changed-sources');
cpSync(path.join(source, 'web'), changed, { recursive: true });
appendFileSync(path.join(changed, 'style.css'), '\n:root { --published: "again"; }\n');
const template = path.join(changed, 'index.html.in');
writeFileSync(template,
  readFileSync(template, 'utf8').replace('</head>', '<meta name="published" content="again">\n</head>'));
const second = build('second', changed);

// The page's files as the second build has them, by their path on the site;
// the worker's own script is the browser's to keep.
const published = Object.fromEntries(readdirSync(second).filter((file) => file !== 'sw.js').map((file) => [`/${file}`,
  createHash('sha256').update(readFileSync(path.join(second, file))).digest('hex')]));
published['/'] = published['/index.html'];

// What the visitor's browser holds: the caches by name, each file of the
// worker's cache by its path and a digest of its bytes, and whether the
// style sheet the page gets is the second build's. That is asked through
// the worker, as the page's own requests go: Firefox may style a reloaded
// page from a sheet it still keeps in memory, fresh for the host's ten
// minutes, without asking the worker.
const held = (page) => page.evaluate(async () => {
  const names = await caches.keys();
  const files = {};
  for (const name of names) {
    const cache = await caches.open(name);
    for (const request of await cache.keys()) {
      const bytes = await (await cache.match(request)).arrayBuffer();
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
      files[new URL(request.url).pathname] = [...digest].map((byte) => byte.toString(16).padStart(2, '0')).join('');
    }
  }
  return {
    caches: names,
    files,
    secondStyle: (await (await fetch('style.css')).text()).includes('--published: "again"'),
  };
});

// The host that the tests' server is by default, and one that lets the
// browser keep every file for ten minutes, as static hosts commonly do:
// there a worker that filled its cache through the browser's HTTP cache
// would keep the first build.
const hosts = {
  'a host that forbids caching': {},
  'a caching host (max-age=600)': { caching: true },
};

for (const [name, host] of Object.entries(hosts)) {
  test(`a returning visitor gets the page published since, from ${name}`, async () => {
    const session = await startSession(first, host);
    try {
      const page = await openGame(session);
      await page.waitFor(() => navigator.serviceWorker.controller !== null);
      const before = await held(page);
      assert.equal(before.caches.length, 1);
      assert.equal(before.secondStyle, false);

      session.server.serve(second);
      // The browser looks for a new worker on each visit; here the test asks
      // at once and waits for the new worker to take over.
      const replaced = await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update();
        const worker = registration.installing ?? registration.waiting;
        if (!worker) {
          return 'no new worker';
        }
        await new Promise((resolve) => {
          const settled = () => ['activated', 'redundant'].includes(worker.state) && resolve();
          worker.addEventListener('statechange', settled);
          settled();
        });
        return worker.state;
      });
      assert.equal(replaced, 'activated');
      await page.reload();
      await waitUntilDrawn(page);
      const now = await held(page);
      assert.equal(now.secondStyle, true, 'the page has the second build\'s style');
      assert.equal(now.caches.length, 1, `one cache: ${now.caches}`);
      assert.notEqual(now.caches[0], before.caches[0]);
      assert.deepEqual(now.files, published, 'the new cache holds the second build');

      // With the server gone, and offline where the engine can be, the
      // worker serves the second build.
      await session.stopServer();
      if (!cannot('offline')) {
        await page.setOffline(true);
      }
      await page.reload();
      await waitUntilDrawn(page);
      assert.equal((await held(page)).secondStyle, true, 'offline, the page has the second build\'s style');
      assert.deepEqual(await session.browser.takeConsoleMessages(), [], 'the console stays empty');
    } finally {
      await session.close();
    }
  });
}

// The visit right after the new build, with nothing asked of the worker:
// the page itself is the new build's, in every engine. A worker that
// answered from its cache first would hand out the old build on this visit
// and the new one only on the next, with no word.
for (const [name, host] of Object.entries(hosts)) {
  test(`a returning visitor's first visit after a new build shows it, from ${name}`, async () => {
    const session = await startSession(first, host);
    try {
      const page = await openGame(session);
      await page.waitFor(() => navigator.serviceWorker.controller !== null);
      const published = () => page.evaluate(() => document.querySelector('meta[name="published"]')?.content ?? 'no');
      assert.equal(await published(), 'no');
      session.server.serve(second);
      // Coming back by the address, as from a bookmark: the browser may take
      // what a caching host let it keep, as a reload would not.
      await page.goto(session.url);
      await waitUntilDrawn(page);
      assert.equal(await published(), 'again', 'the page is the second build');
      assert.deepEqual(await session.browser.takeConsoleMessages(), [], 'the console stays empty');
    } finally {
      await session.close();
    }
  });
}
