/*
 * Routes Qt's accessibility updates through a process-wide handler, Record, into the list of the
 * live instance, where For picks out one object's events. The constructor sets `recorder`,
 * installs the handler and then switches the platform on; the destructor goes in reverse, so
 * Record is never installed without an instance to write to.
 */
#include "AccessEvents.h"

#include <QtGlobal>

#ifdef TICTACTOE_ACCESS_EVENTS
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#endif

namespace {

AccessEvents* recorder = nullptr;  // the one live instance; the handler is a plain function

#ifdef TICTACTOE_ACCESS_EVENTS
QPlatformAccessibility* Platform() {
  return QGuiApplicationPrivate::platformIntegration()->accessibility();
}
#endif

}  // namespace

bool AccessEvents::Available() {
#ifdef TICTACTOE_ACCESS_EVENTS
  return Platform() != nullptr;
#else
  return false;
#endif
}

AccessEvents::AccessEvents() {
  Q_ASSERT(recorder == nullptr);
  recorder = this;
  QAccessible::installUpdateHandler(&AccessEvents::Record);
#ifdef TICTACTOE_ACCESS_EVENTS
  if (Platform() != nullptr) {
    Platform()->setActive(true);
  }
#endif
}

AccessEvents::~AccessEvents() {
#ifdef TICTACTOE_ACCESS_EVENTS
  if (Platform() != nullptr) {
    Platform()->setActive(false);
  }
#endif
  QAccessible::installUpdateHandler(nullptr);
  recorder = nullptr;
}

QList<QAccessible::Event> AccessEvents::For(const QObject* object) const {
  QList<QAccessible::Event> types;
  for (const Received& event : events) {
    if (event.object == object) {
      types << event.type;
    }
  }
  return types;
}

void AccessEvents::Record(QAccessibleEvent* event) {
  if (recorder != nullptr) {
    // The event lasts only for this call, so its parts are copied; the object is kept as an
    // address to compare.
    recorder->events << Received{event->object(), event->type()};
  }
}
