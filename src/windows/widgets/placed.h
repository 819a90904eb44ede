#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

// The forms' controls sit where their windows were drawn, in pixels from the
// top-left corner, each named by its instance name.
template <typename T>
T *Placed(QWidget *parent, const QString &name, QRect at)
{
    auto *widget = new T(parent);
    widget->setObjectName(name);
    widget->setGeometry(at);
    return widget;
}

// Enter on a focused button: presses it, or goes on to the window's own Enter.
enum class EnterOnButton { Presses, GoesToWindow };

inline QPushButton *PlacedButton(QWidget *parent, const QString &name, const QString &caption, QRect at,
                                 EnterOnButton enter)
{
    auto *button = Placed<QPushButton>(parent, name, at);
    button->setText(caption);
    button->setAutoDefault(enter == EnterOnButton::Presses);
    return button;
}

inline QCheckBox *PlacedCheckBox(QWidget *parent, const QString &name, const QString &caption, QRect at)
{
    auto *box = Placed<QCheckBox>(parent, name, at);
    box->setText(caption);
    return box;
}

// A caption of the window's own, which no code reaches by name.
inline QLabel *PlacedCaption(QWidget *parent, const QString &caption, QRect at)
{
    auto *label = new QLabel(caption, parent);
    label->setGeometry(at);
    return label;
}
