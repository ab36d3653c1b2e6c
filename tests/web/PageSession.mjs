// What every browser test of the page shares: the check for what the tests
// need, a static server of the built page on an ephemeral port, Debian's
// Chromium driven by puppeteer-core, and reading the window as a person sees
// it. Each test file starts its own server and browser and ends both by
// their process ids.
//
// Environment: TICTACTOE_WEB_DIR, the built page; TICTACTOE_NODE_MODULES,
// where `npm ci` installed the pinned packages; TICTACTOE_CHROMIUM, the
// browser (default /usr/bin/chromium).

import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { once } from 'node:events';
import { after, before } from 'node:test';

export const pageDir = process.env.TICTACTOE_WEB_DIR ?? '';
const modules = process.env.TICTACTOE_NODE_MODULES ?? '';
const chromium = process.env.TICTACTOE_CHROMIUM ?? '/usr/bin/chromium';

// Exits with 77 (skipped) when something the test needs is missing, or
// fails when TICTACTOE_REQUIRE_DESKTOP_TESTS=1 says that it must be there.
export function requireTools({ browser = true } = {}) {
  const missing = [];
  if (!existsSync(path.join(pageDir, 'index.html'))) {
    missing.push(`the built page (TICTACTOE_WEB_DIR=${pageDir})`);
  }
  if (browser && !existsSync(chromium)) {
    missing.push(`Chromium (${chromium}; Debian package chromium)`);
  }
  if (browser && !existsSync(path.join(modules, 'puppeteer-core'))) {
    missing.push(`the test packages (npm ci in ${path.dirname(modules)})`);
  }
  if (missing.length === 0) {
    return;
  }
  const message = `missing ${missing.join(', ')}`;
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

// python3's http.server, as scripts/web serves the page, on a port the
// system picks; it tells the port on its first line.
async function startServer(directory) {
  const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', directory],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  // The line is read whole and the pipe kept open: python3 fails on a
  // write to a closed pipe.
  const url = await new Promise((resolve, reject) => {
    let output = '';
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const port = /port (\d+).*\n/.exec(output);
      if (port) {
        resolve(`http://127.0.0.1:${port[1]}/`);
      }
    });
    server.on('exit', () => reject(new Error(`the static server stopped: ${output}`)));
  });
  return { process: server, url };
}

async function stopProcess(child) {
  if (child.exitCode === null && child.signalCode === null) {
    const exited = once(child, 'exit');
    process.kill(child.pid, 'SIGTERM');
    await exited;
  }
}

// site: the folder to serve, the built page unless a test serves its own.
export async function startSession(site = pageDir) {
  const server = await startServer(site);
  const userDataDir = mkdtempSync(path.join(tmpdir(), 'tictactoe-chromium-'));
  const puppeteer = requireModule()('puppeteer-core');
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir,
    args: ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const browserProcess = browser.process();
  return {
    url: server.url,
    browser,
    async stopServer() {
      await stopProcess(server.process);
    },
    async close() {
      await browser.close().catch(() => {});
      await stopProcess(browserProcess);
      await stopProcess(server.process);
      rmSync(userDataDir, { recursive: true, force: true });
    },
  };
}

// The usual frame of a test file: the tools checked, then one server and
// browser for the file and, unless told otherwise, one tab with the game,
// all ready once node:test's `before` has run, and ended after the last test.
// prepare(page) runs on that tab before the first test; site is the folder
// served, as for startSession.
export function useSession({ openTab = true, prepare = async () => {}, site = pageDir } = {}) {
  requireTools();
  const shared = {};
  before(async () => {
    shared.session = await startSession(site);
    if (openTab) {
      shared.page = await openGame(shared.session);
      await prepare(shared.page);
    }
  });
  after(() => shared.session?.close());
  return shared;
}

// A new tab with the game loaded and drawn by the engine.
export async function openGame(session, viewport = { width: 800, height: 600 }) {
  const page = await session.browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') {
      errors.push(message.text());
    }
  });
  page.errors = errors;
  await page.setViewport(viewport);
  await page.goto(session.url);
  await waitUntilDrawn(page);
  return page;
}

// The engine names the cells once it has loaded; the markup alone does not.
export async function waitUntilDrawn(page) {
  await page.waitForFunction(() => document.querySelector('[data-cell="1"]')?.hasAttribute('aria-label'));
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
    const [modifier, key] = name.length > 1 && name.includes('+') ? name.split('+') : [null, name];
    if (modifier) {
      await page.keyboard.down(modifier);
    }
    await page.keyboard.press(key);
    if (modifier) {
      await page.keyboard.up(modifier);
    }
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

// The window as a person sees and hears it: the board as nine characters
// ('.' empty, 'X' the person, '0' the computer; '' while hidden), the status
// line and the live region's text.
export function readWindow(page) {
  return page.evaluate(() => {
    const cells = [...document.querySelectorAll('[role="grid"] [data-cell]')];
    return {
      board: cells.every((cell) => cell.hidden) ? '' : cells.map((cell) => cell.textContent.replace(' ', '.')).join(''),
      status: document.querySelector('[role="status"] .status').textContent,
      announcement: document.querySelector('[role="status"] .announcement').textContent,
      names: cells.map((cell) => cell.getAttribute('aria-label')),
    };
  });
}
