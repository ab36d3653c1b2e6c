#!/usr/bin/python3
"""What a screen reader reads of the game, through AT-SPI, as Orca reads it.

usage: ScreenReaderTest.py GAME

Runs GAME in a private desktop session (see DesktopSession.py) and plays
through libatspi alone: presses buttons and cells through their AT-SPI
actions and reads names, roles and events as a screen reader gets them.

Exits 77 when a program the session needs is missing, unless
TICTACTOE_REQUIRE_DESKTOP_TESTS=1, where that is a failure.
"""

import sys

sys.dont_write_bytecode = True  # the session helpers come from the source tree: leave it as it is
from DesktopSession import OPENINGS, Reader, check, run


def reading_order(reader, root):
    """The roles of the window's controls in the order a screen reader reads
    them, depth first; the menu bar and the board count as one each."""
    Atspi = reader.Atspi
    role = root.get_role()
    if role in (Atspi.Role.MENU_BAR, Atspi.Role.TABLE, Atspi.Role.STATUS_BAR,
                Atspi.Role.PUSH_BUTTON):
        return [root.get_role_name()]
    order = []
    for i in range(root.get_child_count()):
        child = root.get_child_at_index(i)
        if child is not None:
            order += reading_order(reader, child)
    return order


def play(reader):
    Atspi = reader.Atspi
    app = reader.wait_for("the game on the accessibility bus", reader.app)
    board = reader.wait_for("the board", lambda: reader.find(app, Atspi.Role.TABLE, "board"))
    order = reading_order(reader, app)
    check(order == ["menu bar", "table", "status bar"] + ["push button"] * 3,
          "reading order: %r" % order)

    # The board is a table of three rows of three places, in reading order,
    # so that a screen reader can say where a cell stands; each holds its
    # cell's push button, which takes the focus once shown.
    table = Atspi.Table
    check((table.get_n_rows(board), table.get_n_columns(board)) == (3, 3),
          "the board has %d rows and %d columns"
          % (table.get_n_rows(board), table.get_n_columns(board)))
    cells = [board.get_child_at_index(i) for i in range(board.get_child_count())]
    check(len(cells) == 9, "the board has %d children" % len(cells))
    for number, cell in enumerate(cells, 1):
        check(cell.get_role() == Atspi.Role.TABLE_CELL,
              "cell %d is a %s" % (number, cell.get_role_name()))
        check(cell.get_name() == "cell %d: empty" % number, "cell %d: %r" % (number, cell.get_name()))
        button = cell.get_child_at_index(0)
        check(cell.get_child_count() == 1 and button.get_role() == Atspi.Role.PUSH_BUTTON
              and button.get_name() == cell.get_name(),
              "cell %d holds %r" % (number, button and button.get_role_name()))
        row, column = divmod(number - 1, 3)
        at = table.get_accessible_at(board, row, column)
        check(at is not None and at.get_name() == cell.get_name(),
              "row %d, column %d: %r" % (row + 1, column + 1, at and at.get_name()))
        check((table.get_row_at_index(board, number - 1),
               table.get_column_at_index(board, number - 1)) == (row, column),
              "cell %d stands at row %d, column %d" % (
                  number, table.get_row_at_index(board, number - 1) + 1,
                  table.get_column_at_index(board, number - 1) + 1))
    # The cells below are the ones the table gives for each row and column.
    cells = [table.get_accessible_at(board, row, column) for row in range(3) for column in range(3)]
    status = reader.find(app, Atspi.Role.STATUS_BAR)
    check(status is not None, "no status bar")
    check(status.get_name() == "let's play tic tac toe", "status bar: %r" % status.get_name())

    # A hidden cell refuses the press, as it refuses a click.
    reader.press(cells[4])
    start = reader.find(app, Atspi.Role.PUSH_BUTTON, "new game - player first")
    reader.press(start)
    reader.wait_for("the new game's announcement", lambda: reader.notifications() == ["let's play"])
    check(status.get_name() == "let's play", "status bar: %r" % status.get_name())
    check(cells[4].get_name() == "cell 5: empty", "cell 5 played while hidden")
    check(cells[4].get_state_set().contains(Atspi.StateType.SHOWING), "cell 5 not showing")

    del reader.events[:]
    reader.press(cells[4])
    reader.wait_for("the reply's announcement", reader.notifications)
    check(reader.notifications() == ["computer plays cell 1, COMPUTER moves after 438 combinations"],
          "announced: %r" % reader.notifications())
    check(cells[4].get_name() == "cell 5: X", "cell 5: %r" % cells[4].get_name())
    check(cells[0].get_name() == "cell 1: 0", "cell 1: %r" % cells[0].get_name())
    check(status.get_name() == "COMPUTER moves after 438 combinations",
          "status bar: %r" % status.get_name())

    # A taken cell changes nothing, so the next announcement is the next reply's.
    del reader.events[:]
    reader.press(cells[4])
    reader.press(cells[1])
    reader.wait_for("the second reply's announcement", reader.notifications)
    check(reader.notifications() == ["computer plays cell 8, COMPUTER moves after 105 combinations"],
          "announced: %r" % reader.notifications())
    renamed = sorted(name for kind, role, name in reader.events
                     if kind.startswith("object:property-change:accessible-name")
                     and role == Atspi.Role.PUSH_BUTTON)
    check(renamed == ["cell 2: X", "cell 8: 0"], "renamed: %r" % renamed)

    # Every cell answers its Press action: each as the person's opening move.
    # A button's press lands a moment later (Qt animates it), so the game
    # must have started before the cell is pressed.
    for cell, reply, count, said in OPENINGS:
        del reader.events[:]
        reader.press(start)
        reader.wait_for("a new game", lambda: reader.notifications() == ["let's play"])
        reader.press(cells[cell - 1])
        reader.wait_for("the reply to cell %d" % cell, lambda: len(reader.notifications()) == 2)
        check(reader.notifications()[1] == said, "announced after cell %d: %r" % (cell, reader.notifications()))
        check(cells[cell - 1].get_name() == "cell %d: X" % cell,
              "cell %d: %r" % (cell, cells[cell - 1].get_name()))
        check(cells[reply - 1].get_name() == "cell %d: 0" % reply,
              "cell %d: %r" % (reply, cells[reply - 1].get_name()))
        check(status.get_name() == "COMPUTER moves after %d combinations" % count,
              "status bar after cell %d: %r" % (cell, status.get_name()))


if __name__ == "__main__":
    sys.exit(run(__doc__, lambda game: play(Reader(game)),
                 "the game read and played through AT-SPI"))
