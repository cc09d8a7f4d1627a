#include "timeled.h"

TimeLED::TimeLED(QWidget *parent) : QWidget(parent) {}
TimeLED::~TimeLED() = default;
int TimeLED::paddingD() const { return {}; }
int TimeLED::size() const { return {}; }
int TimeLED::paddingH() const { return {}; }
int TimeLED::paddingV() const { return {}; }
int TimeLED::paddingI() const { return {}; }
int TimeLED::backColor() const { return {}; }
int TimeLED::litColor() const { return {}; }
float TimeLED::caption() const { return {}; }
int TimeLED::ledType() const { return {}; }
int TimeLED::digitRatio() const { return {}; }
QString TimeLED::groupLengths() const { return {}; }
QString TimeLED::groupDividers() const { return {}; }
bool TimeLED::showSeparators() const { return {}; }
int TimeLED::separatorColor() const { return {}; }
void TimeLED::setPaddingD(int twips) { Q_UNUSED(twips); }
void TimeLED::setSize(int size) { Q_UNUSED(size); }
void TimeLED::setPaddingH(int twips) { Q_UNUSED(twips); }
void TimeLED::setPaddingV(int twips) { Q_UNUSED(twips); }
void TimeLED::setPaddingI(int twips) { Q_UNUSED(twips); }
void TimeLED::setBackColor(int color) { Q_UNUSED(color); }
void TimeLED::setLitColor(int color) { Q_UNUSED(color); }
void TimeLED::setCaption(float seconds) { Q_UNUSED(seconds); }
void TimeLED::setLedType(int type) { Q_UNUSED(type); }
void TimeLED::setDigitRatio(int ratio) { Q_UNUSED(ratio); }
void TimeLED::setGroupLengths(const QString &lengths) { Q_UNUSED(lengths); }
void TimeLED::setGroupDividers(const QString &dividers) { Q_UNUSED(dividers); }
void TimeLED::setShowSeparators(bool on) { Q_UNUSED(on); }
void TimeLED::setSeparatorColor(int color) { Q_UNUSED(color); }
