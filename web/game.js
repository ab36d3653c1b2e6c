// The page: passes each click and key to the game's C++ flow and redraws the
// window from what the flow says. It holds no board and no text of its own.
// Which control does what comes with the markup: each control's data-action,
// made from the window's connections.

import { loadGame } from './engine.js';
import { MenuBar } from './menubar.js';

const board = document.querySelector('[role="grid"]');
const cells = [...board.querySelectorAll('[data-cell]')];
const toolbar = document.querySelector('[role="toolbar"]');
const status = document.querySelector('[role="status"]');
const announcement = document.querySelector('.announcement');

const cellNumber = (cell) => Number(cell.dataset.cell);
const cellElement = (number) => cells.find((cell) => cellNumber(cell) === number);

// The status line, named by its text for a screen reader's status-bar command.
function showStatus(text) {
  status.textContent = text;
  status.setAttribute('aria-label', text);
}

// The one live region: a screen reader speaks each new text once, unasked.
function announce(said) {
  // A screen reader may take the same text again for a repeat of the last
  // message and drop it; a no-break space, not spoken, tells them apart.
  announcement.textContent = announcement.textContent === said ? `${said}\u00a0` : said;
}

// Whether the visitor is leaving the page, which cuts short whatever it
// was still loading. WebKit cuts the loads short as soon as another page is
// asked for, before this one is hidden.
let leaving = false;
for (const type of ['beforeunload', 'pagehide']) {
  addEventListener(type, () => {
    leaving = true;
  });
}

// The page cannot end its program; closing the tab is the nearest thing,
// which a browser allows only to a tab that has no history. Elsewhere the
// page leaves for an empty one, and Back starts the game afresh.
function exit() {
  leaving = true;
  if (history.length === 1) {
    window.close();
  }
  location.assign('about:blank');
}

async function fetchModule() {
  const response = await fetch('tictactoe.wasm');
  if (!response.ok) {
    throw new Error(`tictactoe.wasm: ${response.status} ${response.statusText}`);
  }
  return response.arrayBuffer();
}

function play(game) {
  function draw() {
    const shown = game.gridShown();
    for (const cell of cells) {
      cell.hidden = !shown;
      cell.textContent = game.cellText(cellNumber(cell));
      cell.setAttribute('aria-label', game.cellName(cellNumber(cell)));
    }
    showStatus(game.status());
    // An ignored action says nothing, and the last announcement stays.
    const said = game.announcement();
    if (said) {
      announce(said);
    }
  }

  const actions = {
    playerFirst: () => game.playerFirst(),
    computerFirst: () => game.computerFirst(),
    cell: (control) => game.playCell(cellNumber(control)),
    exit,
  };

  // A control or menu item: its action, then one redraw. Menu items that
  // have no action (the about menu's) do nothing.
  function act(control) {
    const action = actions[control.dataset.action];
    if (action) {
      action(control);
      draw();
    }
  }

  for (const control of document.querySelectorAll('button[data-action]')) {
    control.addEventListener('click', () => act(control));
  }

  const menuBar = new MenuBar(document.querySelector('[role="menubar"]'), act);

  // Only the focused cell stays in the tab chain, so that Tab leaves the board
  // and comes back to the cell it left.
  board.addEventListener('focusin', (event) => {
    for (const cell of cells) {
      cell.tabIndex = cell === event.target ? 0 : -1;
    }
  });

  // The toolbar's buttons that take the focus, in their order.
  const buttons = () => [...toolbar.querySelectorAll('button:enabled')];

  // Every key goes to the game, which says what it means. Keys that the
  // menus took, and any key inside an open menu, are theirs.
  document.addEventListener('keydown', (event) => {
    if (event.defaultPrevented || menuBar.inMenu(event.target)) {
      return;
    }
    const target = event.target instanceof Element ? event.target : null;
    let answer;
    if (cells.includes(target)) {
      answer = game.key(event, 'cell', cellNumber(target));
    } else if (toolbar.contains(target)) {
      const enabled = buttons();
      answer = game.key(event, 'button', enabled.indexOf(target) + 1, enabled.length);
    } else {
      answer = game.key(event, 'elsewhere');
    }
    switch (answer.kind) {
      case 'taken':
        event.preventDefault();
        draw();
        break;
      case 'focusCell':
        event.preventDefault();
        cellElement(answer.cell).focus();
        break;
      case 'focusButton':
        event.preventDefault();
        buttons()[answer.button - 1].focus();
        break;
      case 'press':
        event.preventDefault();
        target.click();
        break;
      default:
        break;  // the browser's, as it would be without the game
    }
  });

  draw();
  // Without its worker the page plays as well, only not offline, which the
  // console tells whoever publishes it; a page left before the worker has
  // loaded has no fault to tell.
  navigator.serviceWorker?.register('sw.js').catch((error) => {
    if (!leaving) {
      console.error(`the game will not play offline: its service worker could not be registered: ${error}`);
    }
  });
}

// Without its module the page has no game; it says so where the game speaks.
function cannotLoad(error) {
  const text = 'the game could not load';
  showStatus(text);
  announce(text);
  console.error(error);
}

fetchModule().then(loadGame).then(play, cannotLoad);
