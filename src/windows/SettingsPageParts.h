#pragma once

// What the settings pages share: the conversion between the GBK bytes the
// program keeps and the text Qt shows, and builders for controls placed at
// fixed positions, each named after the member that holds it.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <string>
#include <string_view>

#include "base/Gbk.h"

namespace wl::settings_page {

inline QString QFromGbk(std::string_view gbk) {
    return QString::fromStdString(GbkToUtf8(gbk));
}
inline std::string Gbk(const QString& text) { return Utf8ToGbk(text.toStdString()); }

// A field shown from GBK bytes gives those bytes back while it is unchanged,
// so that text which does not survive the round trip is written as it was.
inline std::string FieldBytes(const QLineEdit* field, const std::string& shown) {
    return field->text() == QFromGbk(shown) ? shown : Gbk(field->text());
}

template <typename T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

inline QPushButton* MakeButton(const QString& caption, const char* name, QWidget* parent, int x,
                               int y, int w = 75) {
    auto* b = Named(new QPushButton(caption, parent), name);
    b->setGeometry(x, y, w, 25);
    return b;
}

inline QLineEdit* MakeEdit(const QString& text, const char* name, QWidget* parent, int x, int y,
                           int w) {
    auto* e = Named(new QLineEdit(text, parent), name);
    e->setGeometry(x, y, w, 21);
    return e;
}

inline void MakeLabel(const QString& text, QWidget* parent, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->move(x, y);
}

}  // namespace wl::settings_page
