// The page: passes each click and key to the game's C++ flow and redraws the
// window from what the flow says. It holds no board and no text of its own.

import { loadGame } from './engine.js';
import { MenuBar } from './menubar.js';

const game = await loadGame(await (await fetch('tictactoe.wasm')).arrayBuffer());

const cells = [...document.querySelectorAll('#Panel1 .cell')];
const board = document.getElementById('Panel1');
const status = document.querySelector('#Label10 .status');
const announcement = document.querySelector('#Label10 .announcement');

function draw() {
  const shown = game.gridShown();
  cells.forEach((cell, index) => {
    cell.hidden = !shown;
    cell.textContent = game.cellText(index + 1);
    cell.setAttribute('aria-label', game.cellName(index + 1));
  });
  status.textContent = game.status();
  // The one live region: a screen reader speaks each new text once, unasked.
  // An ignored action says nothing, and the last announcement stays.
  const said = game.announcement();
  if (said) {
    // A screen reader may take the same text again for a repeat of the last
    // message and drop it; a no-break space, not spoken, tells them apart.
    announcement.textContent = announcement.textContent === said ? `${said}\u00a0` : said;
  }
}

// The page cannot end its program; closing the tab is the nearest thing,
// which a browser allows only to a tab that has no history. Elsewhere the
// page leaves for an empty one, and Back starts the game afresh.
function exit() {
  window.close();
  location.assign('about:blank');
}

// The window's actions, by the names of the controls and menu items.
const actions = {
  Button1: () => game.playerFirst(),
  playerfirst1: () => game.playerFirst(),
  Button2: () => game.computerFirst(),
  computerfirst1: () => game.computerFirst(),
  Button3: exit,
  exit1: exit,
};

function act(name) {
  const action = actions[name];
  if (action) {
    action();
    draw();
  }
}

for (const button of document.querySelectorAll('.buttons > button')) {
  button.addEventListener('click', () => act(button.id));
}

const menuBar = new MenuBar(document.querySelector('[role="menubar"]'), act);

cells.forEach((cell, index) => {
  cell.addEventListener('click', () => {
    if (game.playCell(index + 1)) {
      draw();
    }
  });
});

// Only the focused cell stays in the tab chain, so that Tab leaves the board
// and comes back to the cell it left.
board.addEventListener('focusin', (event) => {
  for (const cell of cells) {
    cell.tabIndex = cell === event.target ? 0 : -1;
  }
});

// The buttons form a toolbar: the arrow keys move between those that are
// enabled, as a toolbar's do.
const toolbar = document.querySelector('.buttons');
toolbar.addEventListener('keydown', (event) => {
  const forward = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 }[event.key];
  if (!forward || event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) {
    return;
  }
  const enabled = [...toolbar.querySelectorAll('button:enabled')];
  const to = enabled[enabled.indexOf(event.target) + forward];
  if (to) {
    event.preventDefault();
    to.focus();
  }
});

// Every other key goes to the game, which says what it means. Keys that
// the menus or the toolbar took, and any key inside an open menu, are
// theirs.
document.addEventListener('keydown', (event) => {
  if (event.defaultPrevented || menuBar.inMenu(event.target)) {
    return;
  }
  const target = event.target instanceof Element ? event.target : null;
  let answer;
  if (cells.includes(target)) {
    answer = game.key(event, 'cell', cells.indexOf(target) + 1);
  } else {
    answer = game.key(event, toolbar.contains(target) ? 'button' : 'elsewhere');
  }
  switch (answer.kind) {
    case 'taken':
      event.preventDefault();
      draw();
      break;
    case 'focusCell':
      event.preventDefault();
      cells[answer.cell - 1].focus();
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
navigator.serviceWorker?.register('sw.js');
