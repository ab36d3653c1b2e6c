/*
 * Stores the message before raising the show event, so that listeners read the new text.
 */
#include "Announcer.h"

#include <QAccessible>

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
  hide();
}

void Announcer::Announce(const QString& message) {
  text = message;
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}
