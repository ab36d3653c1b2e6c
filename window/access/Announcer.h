#pragma once

#include <QWidget>

// Speaks to screen readers without showing anything: each announcement is a
// notification that assistive technology presents as it arrives, while the
// keyboard focus stays where it is. Screen readers do not speak label text
// that changes, so the moves and results that the board and the status line
// show are told here as well.
//
// The widget itself stays hidden; the notification is the show event that
// assistive technology receives for it.
class Announcer : public QWidget {
  Q_OBJECT

 public:
  explicit Announcer(QWidget* parent = nullptr);

  void Announce(const QString& message);
  QString Text() const { return text; }

 private:
  QString text;
};
