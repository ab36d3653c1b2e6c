// What every browser test of the page shares: the check for what the tests
// need, a static server of the built page on an ephemeral port, a browser of
// the engine under test (see Browsers.mjs) with its tabs as page handles (see
// PageHandle.mjs), a check after each test that no tab wrote to the console,
// and reading the window as a person sees it. Each test file starts its own
// server and browser and ends both.
//
// Environment: TICTACTOE_WEB_DIR, the built page; TICTACTOE_NODE_MODULES,
// where `npm ci` installed the pinned packages; TICTACTOE_BROWSER, the engine;
// TICTACTOE_VERSION, the project's version, which the about menu names.

import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { after, afterEach, before } from 'node:test';

import { missingTools, startBrowser } from './Browsers.mjs';
import { StaticServer } from './StaticServer.mjs';

export const pageDir = process.env.TICTACTOE_WEB_DIR ?? '';
const modules = process.env.TICTACTOE_NODE_MODULES ?? '';
// The about menu's version item, as the page must name it.
export const versionItem = `version ${process.env.TICTACTOE_VERSION ?? ''}`;

// Exits with 77 (skipped) when something the test needs is missing, or
// fails when TICTACTOE_REQUIRE_DESKTOP_TESTS=1 says that it must be there.
export function requireTools({ browser = true } = {}) {
  const missing = browser ? missingTools(modules) : [];
  if (!existsSync(path.join(pageDir, 'index.html'))) {
    missing.unshift(`the built page (TICTACTOE_WEB_DIR=${pageDir})`);
  }
  if (missing.length === 0) {
    return;
  }
  const message = `missing ${missing.join(', ')} (packages: npm ci in ${path.dirname(modules)})`;
  if (process.env.TICTACTOE_REQUIRE_DESKTOP_TESTS === '1') {
    console.error(`failed: ${message}`);
    process.exit(1);
  }
  console.log(`skipped: ${message}`);
  process.exit(77);
}

const requireModule = () => createRequire(path.join(modules, 'package.json'));

export function axeSource() {
  return readFileSync(requireModule().resolve('axe-core/axe.min.js'), 'utf8');
}

// The rules of WCAG 2.0 to 2.2 at A and AA, and axe-core's best practices,
// which its plain run has too. Named by tag, so that the rules axe-core
// leaves off by default for them run as well: target-size is one.
export const axeTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'];

// axe-core's audit of the tab (into which axeSource() was evaluated): the
// violations, as "rule: targets", and every rule of those tags that did
// not run at all, less the experimental and deprecated ones, which no tag
// runs.
export function axeAudit(page) {
  return page.evaluate(async (tags) => {
    /* global axe */
    const result = await axe.run({ runOnly: { type: 'tag', values: tags } });
    const ran = new Set(['passes', 'violations', 'incomplete', 'inapplicable']
      .flatMap((kind) => result[kind].map((rule) => rule.id)));
    return {
      violations: result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`),
      notRun: axe.getRules(tags).filter((rule) => !rule.tags.some((tag) => ['experimental', 'deprecated'].includes(tag)))
        .map((rule) => rule.ruleId).filter((id) => !ran.has(id)),
    };
  }, axeTags);
}

// site: the folder to serve, the built page unless a test serves its own;
// host: how the server answers (see StaticServer.mjs); preferences: the
// browser profile's (see startBrowser).
export async function startSession(site = pageDir, host = {}, preferences = {}) {
  const server = new StaticServer(site, host);
  const url = await server.start();
  const browser = await startBrowser(requireModule(), preferences);
  return {
    url,
    server,
    browser,
    stopServer: () => server.stop(),
    async close() {
      await browser.close();
      await server.stop();
    },
  };
}

// A browser for each set of profile preferences, the settings that some
// engines take only when they start: started on first use, shared by the
// file's tests that ask for the same, and closed after the last of them,
// which fails should a tab have written to the console.
export function sessionsWithPreferences() {
  const started = new Map();
  after(async () => {
    for (const session of started.values()) {
      const messages = await (await session).browser.takeConsoleMessages();
      await (await session).close();
      assert.deepEqual(messages, [], 'the console stays empty');
    }
  });
  return (preferences) => {
    const key = JSON.stringify(preferences);
    if (!started.has(key)) {
      started.set(key, startSession(undefined, {}, preferences));
    }
    return started.get(key);
  };
}

// The usual frame of a test file: the tools checked, then one server and
// browser for the file and, unless told otherwise, one tab with the game,
// all ready once node:test's `before` has run, and ended after the last test.
// After each test, and after the last, no tab may have written anything to
// the console. prepare(page) runs on that tab before the first test; site and
// host are as for startSession.
export function useSession({ openTab = true, prepare = async () => {}, site = pageDir, host = {} } = {}) {
  requireTools();
  const shared = {};
  before(async () => {
    shared.session = await startSession(site, host);
    if (openTab) {
      shared.page = await openGame(shared.session);
      await prepare(shared.page);
    }
  });
  const noConsoleMessage = async () => assert.deepEqual(await shared.session.browser.takeConsoleMessages(), [],
    'the console stays empty');
  afterEach(noConsoleMessage);
  after(async () => {
    try {
      await noConsoleMessage();
    } finally {
      await shared.session?.close();
    }
  });
  return shared;
}

// A new tab with the game loaded and drawn by the engine.
export async function openGame(session, viewport = { width: 800, height: 600 }) {
  const page = await session.browser.newPage(viewport);
  await page.goto(session.url);
  await waitUntilDrawn(page);
  return page;
}

// The engine names the cells once it has loaded; the markup alone does not.
// A page whose engine could not load says so instead, and a test fails at
// once on what it then reads.
export async function waitUntilDrawn(page) {
  await page.waitFor(() => document.querySelector('[data-cell="1"]')?.hasAttribute('aria-label')
    || document.querySelector('[role="status"]').textContent === 'the game could not load');
}

// The controls as a person finds them: a button or menu item by its role
// and name, a cell by its number.
export const button = (name) => `::-p-aria([name="${name}"][role="button"])`;
export const menuItem = (name) => `::-p-aria([name="${name}"][role="menuitem"])`;
export const cell = (number) => `[data-cell="${number}"]`;

// The focused control by its role and name, as a screen reader says them:
// 'button "exit"', 'menuitem "exit"', or 'cell 5' for a cell, whose name
// changes with its mark.
export function focusedControl(page) {
  return page.evaluate(() => {
    const focused = document.activeElement;
    if (focused.dataset.cell) {
      return `cell ${focused.dataset.cell}`;
    }
    return `${focused.getAttribute('role') ?? focused.localName} "${focused.textContent}"`;
  });
}

// Keys pressed one after another; "Shift+Tab" holds Shift down for Tab.
export async function pressKeys(page, ...names) {
  for (const name of names) {
    await page.press(name);
  }
}

// A new game from "new game - player first", then the person's cells
// clicked in turn; [1, 2, 4] is the game the computer wins.
export async function playGame(page, cells, click = (selector) => page.click(selector)) {
  await click(button('new game - player first'));
  for (const number of cells) {
    await click(cell(number));
  }
}

// Every menu, open: main with its submenu, then about.
export const menuPaths = [['main', 'new game'], ['about']];

// The menus along a path of menuPaths opened by clicks, or as click does.
export async function openMenus(page, path, click = (selector) => page.click(selector)) {
  for (const name of path) {
    await click(menuItem(name));
  }
}

// The window as a person sees and hears it: the board as nine characters
// ('.' empty, 'X' the person, '0' the computer; '' while hidden), the status
// line and the live region's text.
export function readWindow(page) {
  return page.evaluate(() => {
    const cells = [...document.querySelectorAll('[role="grid"] [data-cell]')];
    return {
      board: cells.every((cell) => cell.hidden) ? '' : cells.map((cell) => cell.textContent.replace(' ', '.')).join(''),
      status: document.querySelector('[role="status"]').textContent,
      announcement: document.querySelector('.announcement').textContent,
      names: cells.map((cell) => cell.getAttribute('aria-label')),
    };
  });
}
