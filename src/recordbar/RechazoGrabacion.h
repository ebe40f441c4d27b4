#pragma once
// A rule a save's writes guard, met while its unit of work is open (a
// voucher another till spent meanwhile): the save is rolled back and the bar
// shows the rule's own two lines. As an ErrorBD it is no conflict, so the
// save is not written again; readers of the plain message get both lines
// joined by " - ".
#include <QString>

#include "platform/db/DataSet.h"

namespace vkt {

class RechazoGrabacion : public db::ErrorBD {
public:
    RechazoGrabacion(const QString& Linea1, const QString& Linea2)
        : db::ErrorBD(Linea2.isEmpty() ? Linea1 : Linea1 + QStringLiteral(" - ") + Linea2), Linea1(Linea1), Linea2(Linea2) {}
    QString Linea1, Linea2;
};

}  // namespace vkt
