/*
 * Turns free text into lines that fit a fixed width, and finds the next line number of a table
 * held in memory. Both functions that wrap a text first fill the list with empty entries and then
 * hand it to Envolver, which writes into them by index and reports the last one reached; each
 * derives its line count from that index in its own way. Paragraphs are separated by CR LF, so a
 * lone LF stays inside the text.
 */
#include "rules/TextosImpresion.h"

#include "data/Consultas.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"

namespace vkt {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Wraps the paragraphs into the lines; j is the entry last written.
int Envolver(const QString& Texto, int Ancho, bool Justificar, QStringList& Lineas) {
    // Lineas must hold at least one entry and Ancho must be 1 or more: j indexes the list
    // directly, and with a width of 0 the remainder r could stop shrinking and the loop would not
    // end.
    const int n = int(Lineas.size());
    int j = -1;
    // At the last entry j stays put, so further text replaces that entry, while an empty paragraph
    // there leaves it as it was.
    auto avanzar = [&] {
        if (j < n - 1) ++j;
    };
    for (const QString& parrafo : Texto.split(CRLF)) {
        if (parrafo.isEmpty()) {
            avanzar();
            continue;
        }
        QString r = parrafo;
        while (true) {
            avanzar();
            if (r.size() <= Ancho) {
                Lineas[j] = r;
                break;
            }
            // The search starts one character beyond the width, since a blank there still lets the
            // line fill it: with Ancho 4, "hola mundo" has its blank at index 4 and gives "hola".
            // That blank is dropped from both lines.
            int k = -1;
            for (int pos = std::min<int>(Ancho + 1, int(r.size())); pos >= 1; --pos)
                if (r[pos - 1] == QLatin1Char(' ')) {
                    k = pos - 1;
                    break;
                }
            if (k >= 0) {
                Lineas[j] = r.left(k);
                r = r.mid(k + 1);
                // The last piece of a paragraph leaves through the branch above and so stays
                // unjustified.
                if (Justificar) Lineas[j] = JustificarLinea(Lineas[j], Ancho);
            } else {
                Lineas[j] = r.left(Ancho);
                r = r.mid(Ancho);
            }
        }
    }
    return j;
}

}  // namespace

void QuitarLineasFinales(const QString& Texto, QString& Resultado) {
    // A line made of blanks is not empty here and stops the removal.
    QStringList lineas = Texto.split(CRLF);
    while (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    Resultado = lineas.join(CRLF);
}

QString QuitarLineasFinales(const QString& Texto) {
    QString r;
    QuitarLineasFinales(Texto, r);
    return r;
}

void QuitarTabuladores(const QString& Texto, QString& Resultado) {
    Resultado = Texto;
    Resultado.remove(QChar(9));
}

int DividirTextoEnLineas(const QString& Texto, int Ancho, bool Justificar, int NumeroLineas, QStringList& Lineas) {
    Lineas.clear();
    for (int i = 0; i < std::max(1, NumeroLineas); ++i) Lineas << QString();
    if (Ancho < 1) Ancho = 1;
    const int j = Envolver(Texto, Ancho, Justificar, Lineas);
    if (j < 0) return 0;
    // A text that ends in CR LF, or that breaks at its final blank, leaves an empty entry at j;
    // that one is not counted.
    return Lineas[j].isEmpty() ? j : j + 1;
}

int LineasDescripcion(int Fichero, int Ano, const QString& Serie, int Codigo, int Linea, int Ancho, bool Justificar,
                      int NumeroLineas, QStringList& Lineas) {
    Lineas.clear();
    for (int i = 0; i < std::max(1, NumeroLineas); ++i) Lineas << QString();
    // LeerCampoMemo below gets no key, so the record has to be read first. When it is missing, the
    // caller still receives the blank entries.
    const bool existe = Serie.isEmpty() ? LeerRegistro3(Fichero, Ano, Codigo, Linea)
                                        : LeerRegistro4(Fichero, Ano, Serie, Codigo, Linea);
    if (!existe) return 0;
    QString memo;
    LeerCampoMemo(Fichero, QStringLiteral("DESEXT"), memo);
    const int j = Envolver(memo, std::max(1, Ancho), Justificar, Lineas);
    for (int i = j; i >= 0; --i)
        if (!Lineas[i].isEmpty()) return i + 1;
    return 0;
}

void JustificarLinea(const QString& Linea, int Ancho, QString& Resultado) {
    const int c = int(Linea.size());
    int primero = 0;
    while (primero < c && Linea[primero] == QLatin1Char(' ')) ++primero;
    int b = 0;
    for (int i = primero; i < c; ++i) b += Linea[i] == QLatin1Char(' ');
    if (b == 0 || Ancho <= c) {
        Resultado = Linea;
        return;
    }
    // "a bb c" (6 characters) widened to 9 has 3 to share between 2 blanks: d = 1 doubles both,
    // and the remaining r = 1 goes to the first, giving gaps of 3 and 2.
    const int d = (Ancho - c) / b, r = (Ancho - c) % b;
    QString t = Linea.left(primero);
    for (int i = primero; i < c; ++i)
        t += Linea[i] == QLatin1Char(' ') ? QString(d + 1, QLatin1Char(' ')) : QString(Linea[i]);
    // One more blank before each of the first r blanks after the first
    // non-blank character; the text's last character is never one of them.
    QString u;
    int falta = r;
    for (int i = 0; i < t.size(); ++i) {
        if (falta > 0 && i >= primero && i < t.size() - 1 && t[i] == QLatin1Char(' ')) {
            u += QLatin1Char(' ');
            --falta;
        }
        u += t[i];
    }
    t = u;
    Resultado = t;
}

QString JustificarLinea(const QString& Linea, int Ancho) {
    QString r;
    JustificarLinea(Linea, Ancho, r);
    return r;
}

QVariant SiguienteLineaDataSet(db::TTablaMemoria* DataSet, const QString& Clave) {
    if (!DataSet) return 0;
    QStringList campos = DataSet->CamposIndiceActivo().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (campos.isEmpty()) return 1;
    // With an index ANO;COD;LIN, a key of two values fixes ANO and COD, and the highest LIN is
    // sought among those rows. An empty key lets all rows in.
    const QStringList valores = Clave.isEmpty() ? QStringList() : Clave.split(QChar(0xFF));
    const QString ultimo = campos.last();
    // The copy is filtered here by value, so no text of the key reaches an expression.
    std::unique_ptr<db::TTablaMemoria> copia = CopiarATablaMemoria(*DataSet, QString());
    copia->SetFiltroFuncion([&](const db::TDataSet& f) {
        for (int i = 0; i < valores.size() && i < campos.size(); ++i)
            if (db::CompararValores(f.Valor(campos[i]), db::ConvertirValor(valores[i], f.Campo(f.IndiceCampo(campos[i])))) != 0)
                return false;
        return true;
    });
    copia->SetFiltrado(true);
    double maximo = 0;
    bool hay = false;
    for (copia->First(); !copia->Eof(); copia->Next()) {
        const double v = copia->Real(ultimo);
        // hay lets the first row set the maximum even when its value is zero or negative.
        if (!hay || v > maximo) maximo = v;
        hay = true;
    }
    copia->Close();
    if (!hay) return 1;
    return QVariant(qlonglong(maximo) + 1);
}

}  // namespace vkt
