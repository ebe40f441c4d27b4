#pragma once
// A company for the tests of the till's cash closing: the till files, the
// closing files and the collections, three payment methods (cash, a card
// collected by bank 3 and a transfer), the default till customer 1 and two
// shops; rows are written field by field.
#include <QTest>
#include <optional>

#include "platform/db/TablaMemoria.h"
#include "pos/TF109.h"
#include "recordbar/Barra.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt::test {

class EmpresaCierre : public EmpresaReglas {
protected:
    static constexpr int kDia = 20260105;

    bool PrepararCierre() {
        if (!Preparar({407, 408, 409, 410, 411, 412, 413, 415, 416, 417, 6, 7, 9, 10, 12, 15, 16, 101, 134, 28, 103, 17,
                       19}))
            return false;
        empresa.App->Moneda = MoEuros;
        ParametrosActual() = RParametrosActual{};
        RParametrosActual& p = ParametrosActual();
        p.SiUtilizacionTPV = true;
        p.ClienteDefectoTPV = 1;
        p.NomImpresoraTicket = "TICKET";
        p.SiVales = true;
        empresa.App->Servicios.FormularioContrasena = [this](int tipo) {
            preguntas.push_back(tipo);
            return respuesta;
        };
        Fila(6, {{"COD", 1}, {"NOM", "Efectivo"}, {"CAJ", 1}});
        Fila(6, {{"COD", 2}, {"NOM", "Tarjeta"}, {"CAJ", 0}, {"BAN", 3}});
        Fila(6, {{"COD", 3}, {"NOM", "Transferencia"}, {"CAJ", 2}});
        Fila(7, {{"COD", 3}, {"CTACON", "5720000003"}});
        Fila(10, {{"COD", 1}, {"NOM", "Cliente contado"}});
        Fila(101, {{"COD", 1}, {"DES", "Centro"}});
        Fila(101, {{"COD", 2}, {"DES", "Puerto"}});
        return true;
    }
    void TearDown() override {
        forma.reset();
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }

    // A ticket of shop Tie, year 2026, series Ser: its total, up to three
    // payment slots {amount, method} and any other fields.
    void Tique(int Cod, double Tot, std::vector<std::pair<double, int>> Pagos,
               std::vector<std::pair<const char*, QVariant>> Otros = {}, int Tie = 1, const char* Ser = "A") {
        std::vector<std::pair<const char*, QVariant>> c = {
            {"TIE", Tie}, {"ANO", 2026}, {"SER", Ser}, {"COD", Cod}, {"FEC", kDia}, {"HOR", 600}, {"TOT", Tot}};
        static const char* kImp[3] = {"IMP1", "IMP2", "IMP3"};
        static const char* kPag[3] = {"PAG1", "PAG2", "PAG3"};
        for (size_t k = 0; k < Pagos.size() && k < 3; ++k) {
            c.push_back({kImp[k], Pagos[k].first});
            c.push_back({kPag[k], Pagos[k].second});
        }
        for (const auto& o : Otros) {
            bool cambiado = false;
            for (auto& x : c)
                if (QByteArray(x.first) == o.first) x.second = o.second, cambiado = true;
            if (!cambiado) c.push_back(o);
        }
        Fila(407, c);
    }
    void LineaTique(int Cod, int Lin, int Art, double Neto, double Base = 0, int Tie = 1, const char* Ser = "A") {
        Fila(408, {{"TIE", Tie}, {"ANO", 2026}, {"SER", Ser}, {"COD", Cod}, {"LIN", Lin}, {"ART", Art},
                   {"NETLIN", Neto}, {"TOT", Base}});
    }

    // The form, shown, on the closing (Tie, Fecha) with the opening date and
    // the counted amount typed.
    TF109& Cierre(int Tie, int Fecha, int Apertura, double Importe) {
        if (!forma) {
            forma = std::make_unique<TF109>();
            forma->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
        }
        forma->Controles["Tienda"]->SetValor(Tie);
        forma->Barra1->SalidaCampoClave(1, forma->Controles["Tienda"]);
        forma->Controles["Fecha"]->SetValor(Fecha);
        forma->Barra1->SalidaCampoClave(2, forma->Controles["Fecha"]);
        forma->Controles["FechaApertura"]->SetValor(Apertura);
        forma->Controles["ImporteEuros"]->SetValor(Importe);
        return *forma;
    }

    // A report line as "TEXTO|IMP|NUM", an unwritten column empty.
    static QString Linea(const QVariant& Texto, const QVariant& Imp, const QVariant& Num) {
        const auto n = [](const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toDouble()); };
        QString t = Texto.toString();
        while (t.endsWith(' ')) t.chop(1);
        return t + "|" + n(Imp) + "|" + n(Num);
    }
    QStringList LineasGuardadas(int Tie, int Fecha) {
        QStringList r;
        for (const auto& f :
             Filas("SELECT TEXTO, IMP, NUM FROM " + Tabla(413) + " WHERE TIE = ? AND FEC = ? ORDER BY LIN", {Tie, Fecha}))
            r << Linea(f[0], f[1], f[2]);
        return r;
    }
    static QStringList LineasSimuladas(db::TTablaMemoria& t) {
        QStringList r;
        for (t.First(); !t.Eof(); t.Next()) r << Linea(t.Valor("TEXTO"), t.Valor("IMP"), t.Valor("NUM"));
        return r;
    }
    // The closing date stamped on each row of a file, in key order.
    std::vector<int> Sellos(int Fichero, const QString& Orden, const QString& Donde = "1 = 1") {
        std::vector<int> r;
        for (const auto& f : Filas("SELECT CIE FROM " + Tabla(Fichero) + " WHERE " + Donde + " ORDER BY " + Orden))
            r.push_back(f[0].toInt());
        return r;
    }
    QString Mensajes() const { return avisos.Mensajes.join(" | "); }

    std::unique_ptr<TF109> forma;
    std::vector<int> preguntas;
    std::optional<QString> respuesta;
};

}  // namespace vkt::test
