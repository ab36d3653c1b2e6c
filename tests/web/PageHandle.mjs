// One tab of a browser, as the page's tests use it in every engine:
//   goto(url), reload()
//   evaluate(fn, ...args)   runs fn in the page and resolves to its result
//   waitFor(fn, ...args)    until fn in the page returns something true
//   click(selector), tap(selector), focus(selector), property(selector, name)
//                           with a CSS selector or puppeteer's
//                           ::-p-aria([name="..."][role="..."])
//   press(key, { repeat })  a key such as '5', 'Enter' or 'Shift+Tab' (names as
//                           KeyboardEvent.key has them), held for `repeat`
//                           auto-repeats before it is let go
//   keyDown(key), keyUp(key) one key, held or let go; a key that is down
//                           already comes again as an auto-repeat
//   sendKey({ key, code, modifiers })
//                           a key as a layout sends it, with the key and code
//                           given (modifiers: Alt 1, Ctrl 2, Meta 4, Shift 8)
//   setViewport({ width, height, deviceScaleFactor, hasTouch })
//   screenshot()            a PNG, as a Buffer
//   accessibilityTree()     the engine's accessibility tree, as puppeteer's
//                           accessibility.snapshot() gives it
//   setOffline(offline)     the network as the page sees it
//   emulateMedia(features)  media features such as prefers-color-scheme, as
//                           puppeteer's emulateMediaFeatures takes them
//   setFontSizes(sizes)     the user's text sizes, { standard, fixed } in px
//   installability()        what keeps the browser from installing the page
//                           as an app: { errors, manifestErrors }, by the
//                           browser's own ids and messages
//   takeConsoleMessages()   every console message and uncaught error since
//                           the last call, as text
//   waitUntilGone()         until the tab closed itself ('closed') or left
//                           the page for an empty one ('left')
//   close()
// An engine that cannot do one of these throws; which ones, and why, is
// said in Browsers.mjs, and the tests skip just those cases there.

export class PageHandle {
  constructor() {
    this.messages = [];
  }

  takeConsoleMessages() {
    return this.messages.splice(0);
  }

  async press(name, { repeat = 0 } = {}) {
    const { modifiers, key } = PageHandle.parseKey(name);
    for (const modifier of modifiers) {
      await this.keyDown(modifier);
    }
    for (let press = 0; press <= repeat; press += 1) {
      await this.keyDown(key);
    }
    await this.keyUp(key);
    for (const modifier of modifiers.reverse()) {
      await this.keyUp(modifier);
    }
  }

  // 'Control+Alt+5' -> { modifiers: ['Control', 'Alt'], key: '5' }; a key
  // named '+' is the last one.
  static parseKey(name) {
    const parts = name.length > 1 ? name.split(/\+(?=.)/) : [name];
    return { modifiers: parts.slice(0, -1), key: parts[parts.length - 1] };
  }
}
