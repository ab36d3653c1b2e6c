/*
 * Hands the parent to QLabel, which makes it the label's owner.
 */
#include "StatusLabel.h"

StatusLabel::StatusLabel(QWidget* parent) : QLabel(parent) {}
