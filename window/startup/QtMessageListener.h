#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

// Hears Qt's messages (warnings, errors, the fatal error) while it exists.
//
// Qt keeps one message handler for the whole process, so the program has one
// owner of it, behind this class: while any listener exists, every message
// goes to each listener, oldest first, and then on to the handler that was
// there before (Qt's own writes it to standard error). Listeners may come and
// go in any order; when the last one goes, that handler is put back.
//
// A listener runs in whichever thread logged the message.
class QtMessageListener {
 public:
  using Hear = std::function<void(QtMsgType, const QMessageLogContext&, const QString&)>;

  explicit QtMessageListener(Hear hear);
  ~QtMessageListener();
  QtMessageListener(const QtMessageListener&) = delete;
  QtMessageListener& operator=(const QtMessageListener&) = delete;

  void operator()(QtMsgType type, const QMessageLogContext& context, const QString& message) const {
    hear(type, context, message);
  }

 private:
  Hear hear;
};
