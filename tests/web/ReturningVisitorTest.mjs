// A visitor who comes back after the page was published again with one
// file changed gets the new page: its service worker sees a new cache name,
// takes over, and drops the old cache. The page is built twice here from the
// same sources, the second time with one rule added to the style sheet, and
// the server changes from the first build to the second between two visits.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';

import { openGame, pageDir, requireTools, useSession, waitUntilDrawn } from './PageSession.mjs';

const source = process.env.TICTACTOE_SOURCE_DIR ?? '';

requireTools();
const work = mkdtempSync(path.join(tmpdir(), 'tictactoe-republished-'));
after(() => rmSync(work, { recursive: true, force: true }));

// The page built by the project's own script, from `sources`, into `name`.
function build(name, sources) {
  const out = path.join(work, name);
  const run = spawnSync('python3', [path.join(source, 'web', 'build_page.py'),
    '--ui', path.join(source, 'window', 'TForm1.ui'),
    '--desktop', path.join(source, 'data', 'org.example.TicTacToe.desktop'),
    '--icons', path.join(source, 'data', 'icons'),
    '--sources', sources,
    '--wasm', path.join(pageDir, 'tictactoe.wasm'),
    '--out', out], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  return out;
}

const first = build('first', path.join(source, 'web'));
const changed = path.join(work, 'changed-sources');
cpSync(path.join(source, 'web'), changed, { recursive: true });
appendFileSync(path.join(changed, 'style.css'), '\n:root { --published: "again"; }\n');
const second = build('second', changed);

const shared = useSession({ openTab: false, site: first });

// What the visitor's browser holds: the caches by name, and whether the page
// has the second build's style.
const held = (page) => page.evaluate(async () => ({
  caches: await caches.keys(),
  secondStyle: getComputedStyle(document.documentElement).getPropertyValue('--published').trim() === '"again"',
}));

test('a returning visitor gets the page published since', async () => {
  const page = await openGame(shared.session);
  await page.waitFor(() => navigator.serviceWorker.controller !== null);
  const before = await held(page);
  assert.equal(before.caches.length, 1);
  assert.equal(before.secondStyle, false);

  shared.session.server.serve(second);
  // The browser looks for a new worker on each visit; here the test asks at
  // once and waits for the new worker to take over.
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
});
