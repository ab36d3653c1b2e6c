// The computer's reply to each first move of the person, the count of search
// steps the status line shows and what a screen reader is told, from the
// reference games that every test of the game reads.

import { readFileSync } from 'node:fs';

export const openings = readFileSync(new URL('../data/openings.tsv', import.meta.url), 'utf8')
  .split('\n')
  .filter((line) => line !== '' && !line.startsWith('#'))
  .map((line) => {
    const [cell, reply, combinations, announcement] = line.split('\t');
    return { cell: Number(cell), reply: Number(reply), combinations: Number(combinations), announcement };
  });

// The board after an opening and its reply, as nine characters.
export function boardAfter({ cell, reply }) {
  const board = [...'.........'];
  board[cell - 1] = 'X';
  board[reply - 1] = '0';
  return board.join('');
}
