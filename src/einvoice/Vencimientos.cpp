/*
 * Helpers to number, write, delete and announce the instalment rows of an invoice. They share the
 * key order given by ClaveVencimiento, and the lists of key values must follow it. The write
 * helpers do not queue anything themselves: EncolarVencimiento does that separately, from what the
 * caller says was inserted or deleted.
 */
#include "einvoice/Vencimientos.h"

#include "data/NumeroLibre.h"
#include "platform/db/DataSet.h"

namespace vkt {

const QStringList& ClaveVencimiento() {
    static const QStringList clave{"ANO", "SER", "FAC", "COD"};
    return clave;
}

int SiguienteVencimiento(const TablaFichero& t, int Ano, const QString& Serie, int Factura) {
    const auto f = t.Filas(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3 = ? AND %4 = ? AND %5 = ?")
                               .arg(t.Col("COD"), t.Nombre, t.Col("ANO"), t.Col("SER"), t.Col("FAC")),
                           {Ano, Serie, Factura});
    // MAX over no rows still returns one row, holding null, hence the null test. Gaps are not
    // reused: after 1, 2 and 5 comes 6.
    if (!f.empty() && !f[0].isEmpty() && !db::EsValorNulo(f[0][0])) return EnteroDe(f[0][0]) + 1;
    return 1;
}

int InsertarRestoVencimiento(const TablaFichero& t, int Ano, const QString& Serie, int Factura,
                             const QStringList& Campos, const QVariantList& Valores, const QString& Fallo) {
    const auto siguiente = [&] { return SiguienteVencimiento(t, Ano, Serie, Factura); };
    try {
        // The number is worked out now for the first try, and the function is passed as well so
        // that it can be worked out again.
        return InsertarConNumeroLibre(t.Conexion, siguiente(), siguiente, [&](int numero) {
            InsertarFila(t, ClaveVencimiento() + Campos, QVariantList{Ano, Serie, Factura, numero} + Valores);
        });
    } catch (const db::ErrorBD& e) {
        // Fallo is joined directly to the database message, so it must bring its own separator.
        throw db::ErrorBD(Fallo + e.Mensaje());
    }
}

bool EscribirVencimiento(const TablaFichero& t, const QVariantList& Clave, const QStringList& Campos,
                         const QVariantList& Valores) {
    ValoresFila existente;
    const bool insertar = !LeerFila(t, {"COD"}, ClaveVencimiento(), Clave, existente);
    // A new row gets only its key here; the update below fills the other fields in both cases.
    if (insertar) InsertarFila(t, ClaveVencimiento(), Clave);
    ActualizarFila(t, Campos, Valores, ClaveVencimiento(), Clave);
    return insertar;
}

void BorrarVencimiento(const TablaFichero& t, const QVariantList& Clave) {
    t.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2").arg(t.Nombre, CondicionClave(t, ClaveVencimiento())), Clave);
}

void EncolarVencimiento(const TablaFichero& t, const QVariantList& Clave, int NumeroResto, bool Insertado,
                        bool Borrado) {
    if (NumeroResto != 0) t.Encolar(1, {Clave.value(0), Clave.value(1), Clave.value(2), NumeroResto});
    // A row inserted and deleted in the same operation cancels out and gives no notice.
    if (Insertado && !Borrado) t.Encolar(1, Clave);
    if (Borrado && !Insertado) t.Encolar(2, Clave);
}

bool SerieVencimientoExiste(const QString& Serie) {
    ValoresFila f;
    return LeerFila(AbrirTablaFichero(15), {"COD"}, {"COD"}, {Serie}, f);
}

int CuentaVencimientoDefecto(const char* CampoEmpresa, int FormaPago) {
    int cuenta = 0;
    ValoresFila f;
    const QString campo = QString::fromLatin1(CampoEmpresa);
    // The company value is the fallback: with 3 there, a payment method whose BAN is 5 gives 5,
    // and one whose BAN is 0 leaves 3. The result is 0 when neither supplies one.
    if (LeerFila(AbrirTablaFichero(16), {campo}, {"COD"}, {1}, f)) cuenta = EnteroDe(f.value(campo));
    if (FormaPago != 0 && LeerFila(AbrirTablaFichero(6), {"BAN"}, {"COD"}, {FormaPago}, f) &&
        EnteroDe(f.value("BAN")) != 0)
        cuenta = EnteroDe(f.value("BAN"));
    return cuenta;
}

}  // namespace vkt
