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
    page.on('console', (message) => this.messages.push(`${message.type()}: ${message.text()}`));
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

  async tap(selector) {
    const box = await (await this.page.$(selector)).boundingBox();
    await this.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  }

  async press(name, { repeat = 0 } = {}) {
    const { modifiers, key } = PageHandle.parseKey(name);
    const keyboard = this.page.keyboard;
    for (const modifier of modifiers) {
      await keyboard.down(modifier);
    }
    // A key that is down already comes again as an auto-repeat.
    for (let press = 0; press <= repeat; press += 1) {
      await keyboard.down(key);
    }
    await keyboard.up(key);
    for (const modifier of modifiers.reverse()) {
      await keyboard.up(modifier);
    }
  }

  async setViewport({ width, height, deviceScaleFactor = 1, hasTouch = false }) {
    await this.page.setViewport({ width, height, deviceScaleFactor, hasTouch, isMobile: hasTouch });
  }

  screenshot() {
    return this.page.screenshot().then((data) => Buffer.from(data));
  }

  setOffline(offline) {
    return this.page.setOfflineMode(offline);
  }

  async waitUntilGone() {
    const closed = new Promise((resolve) => this.page.once('close', resolve));
    const left = this.page.waitForFunction(() => location.href === 'about:blank').catch(() => {});
    await Promise.race([closed, left]);
  }

  async close() {
    if (!this.page.isClosed()) {
      await this.page.close();
    }
  }
}
