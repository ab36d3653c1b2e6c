// The three engines the page's tests run in, all from Debian's packages:
// Chromium and Firefox ESR driven by puppeteer-core (DevTools protocol and
// WebDriver BiDi), WebKitGTK driven by selenium-webdriver through
// WebKitWebDriver on an X display of its own. TICTACTOE_BROWSER names the
// engine: chromium (the default), firefox or webkit.

import { spawn, spawnSync } from 'node:child_process';
import { once } from 'node:events';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { PuppeteerPage } from './PuppeteerPage.mjs';
import { WebDriverPage } from './WebDriverPage.mjs';

export const engine = process.env.TICTACTOE_BROWSER ?? 'chromium';

const chromium = process.env.TICTACTOE_CHROMIUM ?? '/usr/bin/chromium';
const firefox = '/usr/bin/firefox-esr';
const webKitHost = path.join(path.dirname(fileURLToPath(import.meta.url)), 'WebKitHost.py');

// What an engine's page handle cannot do, and why. A test skips just the
// case that needs it, in that engine, with the reason: `test(name, { skip:
// cannot('offline') }, ...)`.
const limits = {
  chromium: {
    preferences: "Chromium's reader settings are set here through its DevTools protocol, not its profile",
  },
  firefox: {
    accessibilityTree: "puppeteer reads the accessibility tree through Chromium's DevTools protocol only",
    fontSizes: "the user's text size is set through Chromium's DevTools protocol only",
    media: "media features (colour scheme, forced colours, contrast) are emulated here through Chromium's "
      + 'DevTools protocol, which Firefox does not speak',
    coarsePointer: "puppeteer's touch screen in Firefox leaves (pointer: coarse) false",
    tabBackIn: "a Tab past the page's last control goes into headless Firefox's own controls, and synthetic "
      + 'keys do not bring the focus back',
    errorText: "puppeteer gives an Error logged to Firefox's console as 'JSHandle@error', without its message",
    installability: "whether the browser would install the page is asked through Chromium's DevTools protocol "
      + 'only',
    layoutKeys: "WebDriver BiDi sends a key by the character it types, with a US keyboard's code for it, so "
      + "another layout's key (key and code apart) cannot be sent",
  },
  webkit: {
    accessibilityTree: 'WebDriver gives no accessibility tree',
    repeat: 'WebKitWebDriver sends no key event for a key that is down already, so a key cannot be held',
    touch: 'WebKitWebDriver turns a touch into a mouse click, and WebKitGTK has no touch screen to emulate',
    offline: 'WebDriver has no network emulation; only the server is gone',
    media: 'WebDriver has no media emulation (colour scheme, forced colours, contrast)',
    fontSizes: 'WebDriver has no text size setting',
    preferences: "WebKitWebDriver sets none of the browser's preferences",
    coarsePointer: 'WebKitGTK has no touch screen to emulate, so (pointer: coarse) is false',
    installability: 'WebDriver does not say whether the browser would install the page',
    layoutKeys: "WebDriver sends a key by the character it types, with a US keyboard's code for it, so another "
      + "layout's key (key and code apart) cannot be sent",
    tabBackIn: "MiniBrowser has no controls of its own: a Tab past the page's last control is already the "
      + 'first one',
  },
};

export function cannot(feature) {
  return limits[engine]?.[feature] ?? false;
}

// What this engine needs that is not there, each with the Debian package
// or the step that brings it; `modules` is where `npm ci` installed the
// pinned packages.
export function missingTools(modules) {
  const needs = {
    chromium: [[existsSync(chromium), `Chromium (${chromium}; package chromium)`],
      [existsSync(path.join(modules, 'puppeteer-core')), 'puppeteer-core']],
    firefox: [[existsSync(firefox), `Firefox ESR (${firefox}; package firefox-esr)`],
      [existsSync(path.join(modules, 'puppeteer-core')), 'puppeteer-core']],
    webkit: [[existsSync('/usr/bin/WebKitWebDriver'), 'WebKitWebDriver (package webkit2gtk-driver)'],
      [existsSync('/usr/bin/Xvfb'), 'Xvfb (package xvfb)'],
      [spawnSync('/usr/bin/python3', ['-c', "import gi; gi.require_version('WebKit2', '4.1')"]).status === 0,
        "WebKitGTK's Python bindings (packages python3-gi and gir1.2-webkit2-4.1)"],
      [existsSync(path.join(modules, 'selenium-webdriver')), 'selenium-webdriver']],
  }[engine];
  if (!needs) {
    return [`a known engine (TICTACTOE_BROWSER=${engine}: chromium, firefox or webkit)`];
  }
  return needs.filter(([present]) => !present).map(([, what]) => what);
}

export async function stopProcess(child) {
  if (child.exitCode === null && child.signalCode === null) {
    const exited = once(child, 'exit');
    process.kill(child.pid, 'SIGTERM');
    await exited;
  }
}

// A browser of this engine. newPage(viewport) opens a tab as a PageHandle;
// takeConsoleMessages() gathers those of every tab it opened, closed ones too.
// preferences: the profile's preferences by name, where the engine takes
// them (see cannot('preferences')), such as a reader's minimum font size.
export async function startBrowser(require, preferences = {}) {
  const browser = engine === 'webkit' ? await startWebKit(require) : await startPuppeteer(require, preferences);
  const pages = [];
  return {
    async newPage(viewport = { width: 800, height: 600 }) {
      const page = await browser.open(viewport);
      pages.push(page);
      return page;
    },
    async takeConsoleMessages() {
      return (await Promise.all(pages.map((page) => page.takeConsoleMessages()))).flat();
    },
    close: () => browser.close(),
  };
}

async function startPuppeteer(require, preferences) {
  const userDataDir = mkdtempSync(path.join(tmpdir(), `tictactoe-${engine}-`));
  const options = engine === 'firefox'
    ? { browser: 'firefox', executablePath: firefox, extraPrefsFirefox: preferences }
    : {
      executablePath: chromium,
      args: ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    };
  const browser = await require('puppeteer-core').launch({ ...options, headless: true, userDataDir });
  const browserProcess = browser.process();
  return {
    open: (viewport) => PuppeteerPage.open(browser, viewport),
    async close() {
      await browser.close().catch(() => {});
      await stopProcess(browserProcess);
      rmSync(userDataDir, { recursive: true, force: true });
    },
  };
}

// An X server on a free display, which it reports on a pipe.
async function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const [display] = await Promise.race([once(xvfb.stdio[3], 'data'),
    once(xvfb, 'exit').then(() => { throw new Error('Xvfb did not start'); })]);
  return { process: xvfb, display: `:${String(display).trim()}` };
}

function freePort() {
  const server = createServer().listen(0, '127.0.0.1');
  return once(server, 'listening').then(() => {
    const { port } = server.address();
    server.close();
    return port;
  });
}

// WebKitWebDriver holds one session at a time, so each tab has a driver,
// a browser and a profile of its own.
async function startWebKit(require) {
  const xvfb = await startXvfb();
  const drivers = [];
  const profiles = [];
  const pages = [];
  return {
    async open(viewport) {
      const port = await freePort();
      drivers.push(spawn('/usr/bin/WebKitWebDriver', [`--port=${port}`],
        { env: { ...process.env, DISPLAY: xvfb.display }, stdio: 'ignore' }));
      const server = `http://127.0.0.1:${port}`;
      await require('selenium-webdriver/http/util').waitForServer(server, 30000);
      const profile = mkdtempSync(path.join(tmpdir(), 'tictactoe-webkit-'));
      profiles.push(profile);
      const page = await WebDriverPage.open({ require, server, host: webKitHost, profile }, viewport);
      pages.push(page);
      return page;
    },
    async close() {
      await Promise.all(pages.map((page) => page.close().catch(() => {})));
      await Promise.all(drivers.map(stopProcess));
      await stopProcess(xvfb.process);
      for (const profile of profiles) {
        rmSync(profile, { recursive: true, force: true });
      }
    },
  };
}
