// The window's menu bar, as the ARIA menubar pattern has it: one tab stop,
// Left and Right along the bar, Down, Return or Space to open a menu, Up and
// Down within it, Right into a submenu and Left out of it, Home and End,
// Escape to close, Alt and a menu's letter to open it, and inside a menu an
// item's letter to choose it. Choosing an item closes the menus, gives the
// focus back to where it was and passes the item on.

const items = (menu) => [...menu.querySelectorAll(':scope > li > [role="menuitem"]')];
const submenuOf = (item) => item.nextElementSibling;
const menuOf = (item) => item.closest('[role="menu"], [role="menubar"]');
// The letter a key stands for in the menus, small: the Latin letter it types
// where it types one (AZERTY's "a" is where US has Q), else the letter of its
// place on a US keyboard, so that the M key is "m" under Cyrillic or Greek.
const menuLetter = (event) =>
  ((/^[a-z]$/i.test(event.key) ? event.key : /^Key([A-Z])$/.exec(event.code)?.[1]) ?? '').toLowerCase();

export class MenuBar {
  constructor(bar, choose) {
    this.bar = bar;
    this.choose = choose;
    this.returnFocus = null;

    bar.addEventListener('keydown', (event) => this.key(event));
    bar.addEventListener('click', (event) => {
      const item = event.target.closest('[role="menuitem"]');
      if (item) {
        this.activate(item, false);
      }
    });
    bar.addEventListener('focusin', (event) => {
      if (!bar.contains(event.relatedTarget)) {
        this.returnFocus = event.relatedTarget;
      }
    });
    bar.addEventListener('focusout', (event) => {
      if (!bar.contains(event.relatedTarget)) {
        this.closeAll();
      }
    });
    document.addEventListener('pointerdown', (event) => {
      if (!bar.contains(event.target)) {
        this.closeAll();
      }
    });
    document.addEventListener('keydown', (event) => {
      if (!event.altKey || event.ctrlKey || event.metaKey) {
        return;
      }
      const letter = menuLetter(event);
      const item = items(bar).find((i) => i.getAttribute('aria-keyshortcuts') === `Alt+${letter.toUpperCase()}`);
      if (item) {
        event.preventDefault();
        this.open(item, 'first');
      }
    });
  }

  // Whether a key at this element belongs to an open menu.
  inMenu(element) {
    return element instanceof Element && this.bar.contains(element) && element.closest('[role="menu"]') !== null;
  }

  focus(item) {
    if (menuOf(item) === this.bar) {
      for (const top of items(this.bar)) {
        top.tabIndex = top === item ? 0 : -1;
      }
    }
    item.focus();
  }

  // Opens the item's menu, closing any other, and focuses its first or last item.
  open(item, which) {
    const menu = submenuOf(item);
    if (menuOf(item) === this.bar) {
      this.closeAll();
    }
    if (!this.bar.contains(document.activeElement)) {
      this.returnFocus = document.activeElement;
    }
    item.setAttribute('aria-expanded', 'true');
    menu.hidden = false;
    const entries = items(menu);
    this.focus(which === 'last' ? entries[entries.length - 1] : entries[0]);
  }

  close(item) {
    item.setAttribute('aria-expanded', 'false');
    const menu = submenuOf(item);
    menu.hidden = true;
    for (const inner of menu.querySelectorAll('[aria-expanded="true"]')) {
      this.close(inner);
    }
  }

  closeAll() {
    for (const item of items(this.bar)) {
      if (item.getAttribute('aria-expanded') === 'true') {
        this.close(item);
      }
    }
  }

  // The top item that an item belongs to.
  topOf(item) {
    return items(this.bar).find((top) => top === item || submenuOf(top).contains(item));
  }

  // The menus closed, the focus goes back to where it was. Where that was
  // nowhere, a key leaves it on the bar; a click or a tap leaves it nowhere,
  // as the window's menu bar takes no focus from the mouse: a focused item
  // on the bar would keep the open item's highlight.
  leave(byKey) {
    this.closeAll();
    const back = this.returnFocus;
    if (back && back.isConnected && back !== document.body && !back.disabled && !back.hidden) {
      back.focus();
    } else if (byKey) {
      this.focus(items(this.bar)[0]);
    } else if (this.bar.contains(document.activeElement)) {
      document.activeElement.blur();
    }
  }

  activate(item, byKey) {
    if (item.hasAttribute('aria-haspopup')) {
      // A second click on an open menu's item closes it: on the bar, with
      // the menu bar left as a click leaves it; in a menu, only its submenu.
      if (item.getAttribute('aria-expanded') === 'true' && !byKey) {
        if (items(this.bar).includes(item)) {
          this.leave(false);
        } else {
          this.close(item);
          this.focus(item);
        }
      } else {
        this.open(item, 'first');
      }
      return;
    }
    this.leave(byKey);
    this.choose(item);
  }

  key(event) {
    const item = event.target.closest('[role="menuitem"]');
    if (!item || event.ctrlKey || event.altKey || event.metaKey) {
      return;
    }
    const menu = menuOf(item);
    const onBar = menu === this.bar;
    const siblings = items(menu);
    const at = siblings.indexOf(item);
    const sibling = (step) => siblings[(at + step + siblings.length) % siblings.length];
    const tops = items(this.bar);
    const top = this.topOf(item);
    const topSibling = (step) => tops[(tops.indexOf(top) + step + tops.length) % tops.length];
    const parentItem = onBar ? null : menu.previousElementSibling;

    // WebKitGTK names the key of Shift+Tab (GDK's ISO_Left_Tab)
    // "Unidentified"; its code is still "Tab".
    const key = event.key === 'Unidentified' && event.code === 'Tab' ? 'Tab' : event.key;
    switch (key) {
      case 'ArrowRight':
        if (onBar) {
          const next = sibling(1);
          if (item.getAttribute('aria-expanded') === 'true') {
            this.open(next, 'first');
          } else {
            this.focus(next);
          }
        } else if (item.hasAttribute('aria-haspopup')) {
          this.open(item, 'first');
        } else {
          this.open(topSibling(1), 'first');
        }
        break;
      case 'ArrowLeft':
        if (onBar) {
          this.focus(sibling(-1));
        } else if (menuOf(parentItem) !== this.bar) {
          this.close(parentItem);
          this.focus(parentItem);
        } else {
          this.open(topSibling(-1), 'first');
        }
        break;
      case 'ArrowDown':
        if (onBar) {
          this.open(item, 'first');
        } else {
          this.focus(sibling(1));
        }
        break;
      case 'ArrowUp':
        if (onBar) {
          this.open(item, 'last');
        } else {
          this.focus(sibling(-1));
        }
        break;
      case 'Home':
        this.focus(siblings[0]);
        break;
      case 'End':
        this.focus(siblings[siblings.length - 1]);
        break;
      case 'Enter':
      case ' ':
        this.activate(item, true);
        break;
      case 'Escape':
        if (onBar) {
          this.closeAll();
          if (this.returnFocus?.isConnected) {
            this.returnFocus.focus();
          }
        } else {
          this.close(parentItem);
          this.focus(parentItem);
        }
        break;
      case 'Tab':
        // The menus close and the focus goes on from the bar.
        this.closeAll();
        this.focus(top);
        return;
      default: {
        const chosen = onBar ? null : siblings.find((i) => i.dataset.key === menuLetter(event));
        if (!chosen) {
          return;
        }
        this.activate(chosen, true);
      }
    }
    event.preventDefault();
  }
}
