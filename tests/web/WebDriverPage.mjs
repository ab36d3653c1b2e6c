// The page handle over selenium-webdriver and WebKitWebDriver: one WebDriver
// session, so one browser process and one window, per handle. The browser
// writes its console to a file in its profile (see WebKitHost.py), read here.

import { readFile } from 'node:fs/promises';
import path from 'node:path';

import { PageHandle } from './PageHandle.mjs';

export class WebDriverPage extends PageHandle {
  // require: loads the pinned packages; server: WebKitWebDriver's address;
  // host: the browser's program; profile: an empty folder for it.
  static async open({ require, server, host, profile }, viewport) {
    const selenium = require('selenium-webdriver');
    const { deviceScaleFactor = 1 } = viewport;
    const driver = await new selenium.Builder().usingServer(server).withCapabilities({
      browserName: 'WebKitHost',
      'webkitgtk:browserOptions': { binary: host, args: [`--profile=${profile}`, `--scale=${deviceScaleFactor}`] },
    }).build();
    const handle = new WebDriverPage(selenium, require('selenium-webdriver/lib/input'), driver, profile);
    await handle.setViewport(viewport);
    return handle;
  }

  constructor(selenium, input, driver, profile) {
    super();
    this.selenium = selenium;
    this.input = input;
    this.driver = driver;
    this.consoleFile = path.join(profile, 'console');
    this.consoleRead = 0;
  }

  async takeConsoleMessages() {
    const text = await readFile(this.consoleFile, 'utf8').catch(() => '');
    const lines = text.slice(this.consoleRead).split('\n');
    // A line still being written waits for the next call.
    this.consoleRead = text.length - lines[lines.length - 1].length;
    // "CONSOLE ERROR text", after "url:line:column: " where the page has one.
    const console = lines.slice(0, -1).filter((line) => /^(\S+:\d+:\d+: )?CONSOLE /.test(line));
    return [...this.messages.splice(0), ...console];
  }

  goto(url) {
    return this.driver.get(url);
  }

  reload() {
    return this.driver.navigate().refresh();
  }

  // WebDriver runs a function body with the arguments in `arguments`, and
  // waits for a promise that the body returns. A string is a script as it is.
  evaluate(fn, ...args) {
    const body = typeof fn === 'string' ? fn : `return (${fn}).apply(null, arguments);`;
    return this.driver.executeScript(body, ...args);
  }

  async waitFor(fn, ...args) {
    await this.driver.wait(() => this.evaluate(fn, ...args), 30000);
  }

  // A CSS selector, or puppeteer's ARIA one, ::-p-aria([name="exit"][role="button"]),
  // which is looked up here by the element's role and its name as its label
  // or text gives it: the names this page has.
  async find(selector) {
    const aria = /^::-p-aria\((.*)\)$/.exec(selector);
    if (!aria) {
      return this.driver.findElement(this.selenium.By.css(selector));
    }
    const { name, role } = Object.fromEntries([...aria[1].matchAll(/\[(\w+)="([^"]*)"\]/g)].map((m) => m.slice(1)));
    const element = await this.evaluate((wantedName, wantedRole) => [...document.querySelectorAll('[role], button')]
      .find((e) => (e.getAttribute('role') ?? e.localName) === wantedRole
        && (e.getAttribute('aria-label') ?? e.textContent).trim().replace(/\s+/g, ' ') === wantedName
        && !e.closest('[hidden], [aria-hidden="true"]')), name, role);
    if (!element) {
      throw new Error(`no element ${selector}`);
    }
    return element;
  }

  async click(selector) {
    await (await this.find(selector)).click();
  }

  async focus(selector) {
    await this.driver.executeScript('arguments[0].focus();', await this.find(selector));
  }

  async property(selector, name) {
    return this.driver.executeScript('return arguments[0][arguments[1]];', await this.find(selector), name);
  }

  async tap(selector) {
    const { input } = this;
    const element = await this.find(selector);
    const finger = new input.Pointer('finger', input.Pointer.Type.TOUCH);
    await this.driver.actions().insert(finger, finger.move({ origin: element }), finger.press(), finger.release()).perform();
  }

  keyDown(key) {
    return this.driver.actions().keyDown(this.keyCode(key)).perform();
  }

  keyUp(key) {
    return this.driver.actions().keyUp(this.keyCode(key)).perform();
  }

  // 'ArrowLeft' is selenium's Key.ARROW_LEFT; a character is itself.
  keyCode(key) {
    return key.length > 1 ? this.selenium.Key[key.replace(/(?<=[a-z])(?=[A-Z])/g, '_').toUpperCase()] : key;
  }

  // The window holds the page alone, so its size is the viewport's. The
  // device pixel ratio was set when the browser started.
  async setViewport({ width, height }) {
    await this.driver.manage().window().setRect({ x: 0, y: 0, width, height });
  }

  async screenshot() {
    return Buffer.from(await this.driver.takeScreenshot(), 'base64');
  }

  sendKey() {
    throw new Error("WebDriver sends a key by the character it types, with a US keyboard's code");
  }

  setOffline() {
    throw new Error('WebDriver has no network emulation');
  }

  accessibilityTree() {
    throw new Error('WebDriver gives no accessibility tree');
  }

  emulateMedia() {
    throw new Error('WebDriver has no media emulation');
  }

  setFontSizes() {
    throw new Error('WebDriver has no text size setting');
  }

  installability() {
    throw new Error('WebDriver does not say whether the browser would install the page');
  }

  async waitUntilGone() {
    let gone;
    await this.driver.wait(async () => {
      try {
        gone = (await this.driver.getCurrentUrl()) === 'about:blank' ? 'left' : undefined;
      } catch (error) {
        if (!(error instanceof this.selenium.error.NoSuchWindowError)) {
          throw error;
        }
        gone = 'closed';
      }
      return gone;
    }, 30000);
    return gone;
  }

  async close() {
    await this.driver.quit();
  }
}
