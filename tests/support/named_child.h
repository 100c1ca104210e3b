#pragma once
// A window's child widget by its object name, failing the test when it is
// absent.

#include <gtest/gtest.h>

#include <QObject>
#include <QString>

namespace tovalin::testing {

template <class W>
W* named_child(const QObject* parent, const char* name) {
  W* widget = parent->findChild<W*>(QString::fromUtf8(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

}  // namespace tovalin::testing
