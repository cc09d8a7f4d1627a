#include "timekeeper.h"

TimeKeeper::TimeKeeper(QWidget *parent, LocalClock *) : QWidget(parent) {}
TimeKeeper::~TimeKeeper() = default;
Currency TimeKeeper::timeSec() { return {}; }
void TimeKeeper::setTimeSec(Currency) {}
int TimeKeeper::countDirection() const { return 0; }
void TimeKeeper::setCountDirection(int) {}
bool TimeKeeper::running() const { return false; }
void TimeKeeper::setRunning(bool) {}
void TimeKeeper::setClock(LocalClock *) {}
