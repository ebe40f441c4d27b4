#pragma once
// The fixture of the journeys: a journey named after its test on a fresh
// home, started as the program starts, with a last screenshot at its end.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <ostream>
#include <memory>

#include "journeys/Recorrido.h"

// Texts in the failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '{' << l.join(", ").toStdString() << '}'; }

namespace vkt::recorrido {

// The tabs every ribbon has, whatever the menu: the system utilities and the
// favourites.
inline const QStringList kPestanasFijas = {QStringLiteral("Procesos"), QStringLiteral("Favoritos")};

class Journey : public testing::Test {
protected:
    void SetUp() override {
        const auto* i = testing::UnitTest::GetInstance()->current_test_info();
        r = std::make_unique<Recorrido>(QString::fromLatin1(i->test_suite_name()) + "_" + QString::fromLatin1(i->name()));
        Preparar(*r);
        ASSERT_TRUE(r->Arrancar());
    }
    void TearDown() override {
        if (!r) return;
        if (r->Principal()) r->Captura("final");
        if (r->Principal()) {
            EXPECT_TRUE(r->SigueVivo());
        }
        r.reset();
    }
    // Settings a user would have made before the start (none by default).
    virtual void Preparar(Recorrido&) {}
    // The tabs of the default menu: every tab but the fixed ones.
    QStringList PestanasDelMenu() const {
        QStringList t = r->Pestanas();
        for (const QString& f : kPestanasFijas) t.removeAll(f);
        return t;
    }
    std::unique_ptr<Recorrido> r;
};

}  // namespace vkt::recorrido

// Every journey goes through the default menu: a build whose default menu
// offers no tab of its own fails the journey, naming the fault.
#define VKT_REQUIERE_MENU_POR_DEFECTO()                                                                 \
    do {                                                                                                \
        if (PestanasDelMenu().isEmpty())                                                                \
            FAIL() << "the default menu has no tab besides \"Procesos\" and \"Favoritos\" (empty)"; \
    } while (0)
