#include "AtSpiKeystrokeListeners.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDateTime>
#include <QKeyEvent>
#include <cstdint>

namespace {

const QString Registry = QStringLiteral("org.a11y.atspi.Registry");
const QString Controller = QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller");
const QString ControllerInterface = QStringLiteral("org.a11y.atspi.DeviceEventController");
const QString ListenerInterface = QStringLiteral("org.a11y.atspi.DeviceEventListener");

// The registry waits up to 3 s for each screen reader before it answers
// "not taken" itself; this limit only ends the wait for a registry that is
// stuck.
constexpr int RegistryLimitMs = 10000;

// Qt's bridge connects to the accessibility bus under this name.
QDBusConnection Bus() {
  return QDBusConnection(QStringLiteral("a11y"));
}

// AT-SPI's modifier bits, as Qt's bridge sends them.
constexpr std::uint32_t AtSpiShift = 1u << 0;
constexpr std::uint32_t AtSpiShiftLock = 1u << 1;
constexpr std::uint32_t AtSpiControl = 1u << 2;
constexpr std::uint32_t AtSpiAlt = 1u << 3;
constexpr std::uint32_t AtSpiMeta = 1u << 4;
constexpr std::uint32_t XLockMask = 1u << 1;  // Caps Lock among X's native modifiers

// The names screen readers know keys by, where the key's text says nothing,
// as Qt's bridge gives them.
struct KeyName {
  Qt::Key key;
  const char* plain;
  const char* keypad;  // on the keypad
};
constexpr KeyName KeyNames[] = {
    {Qt::Key_Tab, "Tab", "Tab"},
    {Qt::Key_Backtab, "Backtab", "Backtab"},
    {Qt::Key_Control, "Control_L", "Control_L"},
    {Qt::Key_Left, "Left", "KP_Left"},
    {Qt::Key_Right, "Right", "KP_Right"},
    {Qt::Key_Up, "Up", "KP_Up"},
    {Qt::Key_Down, "Down", "KP_Down"},
    {Qt::Key_Enter, "Return", "Return"},
    {Qt::Key_Return, "Return", "Return"},
    {Qt::Key_Backspace, "BackSpace", "BackSpace"},
    {Qt::Key_Delete, "Delete", "Delete"},
    {Qt::Key_PageUp, "Page_Up", "KP_Page_Up"},
    {Qt::Key_PageDown, "Page_Down", "KP_Page_Down"},
    {Qt::Key_Home, "Home", "KP_Home"},
    {Qt::Key_End, "End", "KP_End"},
    {Qt::Key_Clear, nullptr, "KP_Begin"},
    {Qt::Key_Escape, "Escape", "Escape"},
    {Qt::Key_Space, "space", "space"},
    {Qt::Key_CapsLock, "Caps_Lock", "Caps_Lock"},
    {Qt::Key_NumLock, "Num_Lock", "Num_Lock"},
    {Qt::Key_Insert, "Insert", "Insert"},
};

// The key's name, or null where its text is what screen readers go by.
const char* NameOf(const QKeyEvent& key) {
  const bool keypad = key.modifiers().testFlag(Qt::KeypadModifier);
  for (const KeyName& name : KeyNames) {
    const char* text = keypad ? name.keypad : name.plain;
    if (name.key == key.key() && text != nullptr) {
      return text;
    }
  }
  return nullptr;
}

std::uint32_t Modifiers(const QKeyEvent& key) {
  const Qt::KeyboardModifiers held = key.modifiers();
  std::uint32_t bits = 0;
  // A modifier key's own press does not count it as held.
  if (held.testFlag(Qt::ShiftModifier) && key.key() != Qt::Key_Shift) bits |= AtSpiShift;
  if ((key.nativeModifiers() & XLockMask) != 0) bits |= AtSpiShiftLock;
  if (held.testFlag(Qt::ControlModifier) && key.key() != Qt::Key_Control) bits |= AtSpiControl;
  if (held.testFlag(Qt::AltModifier) && key.key() != Qt::Key_Alt) bits |= AtSpiAlt;
  if (held.testFlag(Qt::MetaModifier) && key.key() != Qt::Key_Meta) bits |= AtSpiMeta;
  return bits;
}

// The registry's device event, (uiiiisb): press 0 or release 1, X keysym, X
// keycode, modifiers, time in ms, name or text, whether that is text. As
// AT-SPI has it, a key's name is never text: it says which key, not what it
// typed.
QDBusArgument DeviceEvent(const QKeyEvent& key) {
  const char* name = NameOf(key);
  const QString text = name != nullptr ? QString::fromLatin1(name) : key.text();
  const bool typed = name == nullptr && !text.isEmpty();
  // Screen readers ignore a key with no time; X gives every key its own.
  const auto time = static_cast<qint32>(key.timestamp() != 0 ? key.timestamp()
                                                             : QDateTime::currentMSecsSinceEpoch());
  QDBusArgument event;
  event.beginStructure();
  event << static_cast<quint32>(key.type() == QEvent::KeyPress ? 0 : 1)
        << static_cast<qint32>(key.nativeVirtualKey()) << static_cast<qint32>(key.nativeScanCode())
        << static_cast<qint32>(Modifiers(key)) << time << text << typed;
  event.endStructure();
  return event;
}

}  // namespace

AtSpiKeystrokeListeners::AtSpiKeystrokeListeners() = default;

bool AtSpiKeystrokeListeners::Listening() {
  if (!QAccessible::isActive() || !Bus().isConnected()) {
    return false;
  }
  if (!watching) {
    Watch();
  }
  return listeners != Known::None;
}

void AtSpiKeystrokeListeners::Ask(const QKeyEvent& key, std::function<void(bool taken)> answer) {
  QDBusMessage question = QDBusMessage::createMethodCall(
      Registry, Controller, ControllerInterface, QStringLiteral("NotifyListenersSync"));
  question << QVariant::fromValue(DeviceEvent(key));
  auto* call = new QDBusPendingCallWatcher(Bus().asyncCall(question, RegistryLimitMs), this);
  connect(call, &QDBusPendingCallWatcher::finished, this,
          [answer = std::move(answer)](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            const QDBusPendingReply<bool> reply = *call;
            answer(reply.isValid() && reply.value());
          });
}

// Screen readers come and go: the registry says when one registers or drops
// a keystroke listener, and the registry itself may be replaced.
void AtSpiKeystrokeListeners::Watch() {
  watching = true;
  QDBusConnection bus = Bus();
  for (const char* change : {"KeystrokeListenerRegistered", "KeystrokeListenerDeregistered"}) {
    bus.connect(Registry, Controller, ListenerInterface, QLatin1String(change), this,
                SLOT(ListenersChanged()));
  }
  auto* registry =
      new QDBusServiceWatcher(Registry, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
  connect(registry, &QDBusServiceWatcher::serviceOwnerChanged, this,
          &AtSpiKeystrokeListeners::ListenersChanged);
  Count();
}

void AtSpiKeystrokeListeners::ListenersChanged() {
  listeners = Known::Unsure;
  Count();
}

void AtSpiKeystrokeListeners::Count() {
  if (counting) {  // a screen reader registers hundreds at once: one count after them
    countAgain = true;
    return;
  }
  counting = true;
  const QDBusMessage question = QDBusMessage::createMethodCall(
      Registry, Controller, ControllerInterface, QStringLiteral("GetKeystrokeListeners"));
  auto* call = new QDBusPendingCallWatcher(Bus().asyncCall(question), this);
  connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    call->deleteLater();
    counting = false;
    if (countAgain) {
      countAgain = false;
      Count();
      return;
    }
    const QDBusMessage reply = call->reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
      listeners = Known::None;  // no registry: nothing can take a key
      return;
    }
    const auto list = reply.arguments().constFirst().value<QDBusArgument>();
    list.beginArray();
    listeners = list.atEnd() ? Known::None : Known::Some;
  });
}
