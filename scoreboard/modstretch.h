#pragma once

#include <QList>
#include <QPointer>

class Form;
class QObject;

// Keeps a whole window in proportion: records every control's design geometry once, then
// rescales all of it from that record with one factor and centres it on each resize.
namespace modStretch {

// One recorded control; 0 in a field means "not recorded, leave alone".
struct ControlLayout
{
    QPointer<QObject> Ctl;
    qint16 Left = 0;
    qint16 Top = 0;
    qint16 Height = 0;
    qint16 Width = 0;
    qint16 FontSize = 0;
    qint16 BorderWidth = 0;
    qint16 LightDiameter = 0;
    qint16 LightSpacing = 0; // design spacing + 15, so a spacing of 0 stays apart from "unset"
    qint16 Size = 0;
    qint16 PaddingD = 0;
    qint16 PaddingI = 0;
    qint16 PaddingH = 0;
    qint16 PaddingV = 0;
};

void SaveDesignLayout(Form &form);
void StretchForm(Form &form);
void SetLedTypes(Form &form, int ledType);
double AtLeastOne(double x);

// The recorded state, for tests.
qint16 DesignScaleHeight();
qint16 DesignScaleWidth();
const QList<ControlLayout> &DesignLayout();

} // namespace modStretch
