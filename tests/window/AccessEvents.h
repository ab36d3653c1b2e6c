#pragma once

// Records the accessibility events Qt sends while an instance lives, as a
// screen reader would receive them. Qt delivers none until the platform's
// accessibility is switched on, and only Qt's private API can do that, so
// recording is available only in builds that have Qt's private headers.

#include <QAccessible>
#include <QList>

class QObject;

class AccessEvents {
 public:
  AccessEvents();
  ~AccessEvents();
  AccessEvents(const AccessEvents&) = delete;
  AccessEvents& operator=(const AccessEvents&) = delete;

  static bool Available();

  // The kinds of event received for `object`, oldest first.
  QList<QAccessible::Event> For(const QObject* object) const;
  void Clear() { events.clear(); }

 private:
  static void Record(QAccessibleEvent* event);

  struct Received {
    const QObject* object;
    QAccessible::Event type;
  };
  QList<Received> events;
};
