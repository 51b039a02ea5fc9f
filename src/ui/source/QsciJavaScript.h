#pragma once
// QScintilla's headers use the bare Qt keywords "slots" and "signals",
// which this project turns off (QT_NO_KEYWORDS); they are lent to them here.
#define slots Q_SLOTS
#define signals Q_SIGNALS
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qsciscintilla.h>
#undef signals
#undef slots
