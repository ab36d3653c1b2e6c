// The page handle over puppeteer-core: Chromium through its DevTools
// protocol, Firefox through WebDriver BiDi.

import { PageHandle } from './PageHandle.mjs';

export class PuppeteerPage extends PageHandle {
  // browser: a puppeteer Browser; viewport as setViewport takes it.
  static async open(browser, viewport) {
    const handle = new PuppeteerPage(await browser.newPage());
    await handle.setViewport(viewport);
    return handle;
  }

  constructor(page) {
    super();
    this.page = page;
    page.on('console', (message) => this.messages.push(`${message.type()}: ${message.text()} (${message.location().url ?? ''})`));
    page.on('pageerror', (error) => this.messages.push(`uncaught: ${error.message}`));
  }

  async goto(url) {
    await this.page.goto(url);
  }

  async reload() {
    await this.page.reload();
  }

  evaluate(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }

  async waitFor(fn, ...args) {
    await this.page.waitForFunction(fn, {}, ...args);
  }

  click(selector) {
    return this.page.click(selector);
  }

  focus(selector) {
    return this.page.focus(selector);
  }

  async property(selector, name) {
    return (await this.page.$(selector)).evaluate((element, property) => element[property], name);
  }

  async tap(selector) {
    const box = await (await this.page.$(selector)).boundingBox();
    await this.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  }

  keyDown(key) {
    return this.page.keyboard.down(key);
  }

  keyUp(key) {
    return this.page.keyboard.up(key);
  }

  async setViewport({ width, height, deviceScaleFactor = 1, hasTouch = false }) {
    await this.page.setViewport({ width, height, deviceScaleFactor, hasTouch, isMobile: hasTouch });
  }

  screenshot() {
    return this.page.screenshot().then((data) => Buffer.from(data));
  }

  accessibilityTree() {
    return this.page.accessibility.snapshot({ interestingOnly: false });
  }

  setOffline(offline) {
    return this.page.setOfflineMode(offline);
  }

  // Chromium's DevTools protocol alone has these two, and puppeteer's own
  // emulateMediaFeatures knows neither forced colours nor contrast.
  emulateMedia(features) {
    return this.devTools('Emulation.setEmulatedMedia', { features });
  }

  setFontSizes(fontSizes) {
    return this.devTools('Page.setFontSizes', { fontSizes });
  }

  // A key exactly as a keyboard layout sends it, down and up: its key and
  // code, held with modifiers as the DevTools protocol counts them (Alt 1,
  // Ctrl 2, Meta 4, Shift 8).
  async sendKey({ key, code, modifiers = 0 }) {
    for (const type of ['keyDown', 'keyUp']) {
      await this.devTools('Input.dispatchKeyEvent', { type, key, code, modifiers });
    }
  }

  // What keeps Chromium from offering to install the page as an app, and
  // what it found wrong in its manifest, by Chromium's own ids and messages.
  async installability() {
    const { installabilityErrors } = await this.devTools('Page.getInstallabilityErrors');
    const { errors } = await this.devTools('Page.getAppManifest');
    return { errors: installabilityErrors.map((error) => error.errorId), manifestErrors: errors.map((e) => e.message) };
  }

  // One session for the tab's life: Chromium drops what a session set
  // when it ends.
  async devTools(method, parameters) {
    this.devToolsSession ??= await this.page.createCDPSession();
    return this.devToolsSession.send(method, parameters);
  }

  async waitUntilGone() {
    const closed = new Promise((resolve) => this.page.once('close', resolve));
    const left = (async () => this.page.waitForFunction(() => location.href === 'about:blank'))();
    // A tab that closed before or while this waits has no frame to wait in.
    await Promise.race([closed, left]).catch(() => {});
    if (this.page.isClosed()) {
      return 'closed';
    }
    if (this.page.url() !== 'about:blank') {
      throw new Error(`the page is still there: ${this.page.url()}`);
    }
    return 'left';
  }

  async close() {
    if (!this.page.isClosed()) {
      await this.page.close();
    }
  }
}
