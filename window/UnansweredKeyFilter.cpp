#include "UnansweredKeyFilter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

namespace {

const QEvent::Type kCopiesFollow = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kCopiesEnd = static_cast<QEvent::Type>(QEvent::registerEventType());

// Messages come to a plain function; this is the filter they are for.
std::atomic<UnansweredKeyFilter*> active{nullptr};
QtMessageHandler previous = nullptr;

bool IsPostedCopy(const QEvent* event) {
  const QEvent::Type type = event->type();
  return (type == QEvent::KeyPress || type == QEvent::KeyRelease) && !event->spontaneous() &&
         static_cast<const QKeyEvent*>(event)->timestamp() == 0;
}

}  // namespace

UnansweredKeyFilter::UnansweredKeyFilter() {
  QCoreApplication::instance()->installEventFilter(this);
  active = this;
  previous = qInstallMessageHandler(&UnansweredKeyFilter::Catch);
}

UnansweredKeyFilter::~UnansweredKeyFilter() {
  qInstallMessageHandler(previous);
  active = nullptr;
}

void UnansweredKeyFilter::Catch(QtMsgType type, const QMessageLogContext& context,
                                const QString& message) {
  UnansweredKeyFilter* filter = active;
  if (filter != nullptr && type == QtWarningMsg &&
      message.startsWith(QLatin1String("QSpiApplication::keyEventError"))) {
    // Posted events of one priority arrive in the order posted, so this
    // mark comes ahead of the copies that Qt posts once this returns.
    QCoreApplication::postEvent(filter, new QEvent(kCopiesFollow));
    filter->flushing = true;
  }
  previous(type, context, message);
}

bool UnansweredKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  // Nothing is delivered while Qt posts the copies, so the first event after
  // the warning comes once they are all queued, and the mark goes behind
  // them. A later answer of the screen reader comes as an event of its own,
  // so its copy falls behind the mark.
  if (flushing.exchange(false)) {
    QCoreApplication::postEvent(this, new QEvent(kCopiesEnd));
  }
  if (watched == this && event->type() == kCopiesFollow) {
    ++open;
    return true;
  }
  if (watched == this && event->type() == kCopiesEnd) {
    --open;
    return true;
  }
  return open > 0 && IsPostedCopy(event);
}
