// The computer's reply to each opening of the person, and the count of
// search steps it took, as the desktop game shows them.
export const openings = [
  { cell: 1, reply: 5, combinations: 959 },
  { cell: 2, reply: 1, combinations: 782 },
  { cell: 3, reply: 5, combinations: 1737 },
  { cell: 4, reply: 1, combinations: 406 },
  { cell: 5, reply: 1, combinations: 438 },
  { cell: 6, reply: 3, combinations: 1179 },
  { cell: 7, reply: 5, combinations: 2218 },
  { cell: 8, reply: 2, combinations: 2275 },
  { cell: 9, reply: 5, combinations: 2176 },
];

// The board after an opening and its reply, as nine characters.
export function boardAfter({ cell, reply }) {
  const board = [...'.........'];
  board[cell - 1] = 'X';
  board[reply - 1] = '0';
  return board.join('');
}
