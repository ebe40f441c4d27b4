#pragma once
// TIban: the captioned entry field for a bank account. It takes an IBAN or a
// 20-digit Spanish account code (shown as its Spanish IBAN), checks it, shows
// it in blocks of four and names the Spanish bank, or "IBAN de" and the
// country, in a read-only box beside it. Its value is the text as typed,
// without grouping.
#include <vector>

#include "controls/CampoEdicion.h"
#include "controls/Entrada.h"

namespace vkt {

// One row of the table of foreign IBAN formats.
struct TBanco {
    QString CodigoPais;
    QString NomPais;
    int Longitud = 0;
    // The name is looked up in the countries reference file first (by its
    // code, PAIFIS); NomPais stands where that file has none.
    bool NombreReferencia = false;
};

class TIban : public TCampoEdicion {
public:
    enum TTamano { Estandar, Grande, Pequeno, Superpequeno };
    enum ColoresEtiqueta { Azul, Rojo, Verde, Negro, Gris };

    explicit TIban(QWidget* padre = nullptr);
    ~TIban() override;

    QLineEdit* Salida = nullptr;

    // The country table: every country of the IBAN registry with the length
    // of its IBANs, the program's own rows first.
    static const std::vector<TBanco>& BancosExtranjeros();
    // The Spanish name of the row's country.
    static QString NombrePais(const TBanco& Banco);
    // The IBAN check digits (ISO 7064 mod 97-10) of a compact upper-case IBAN.
    static bool DigitosControlCorrectos(const QString& Texto);

    QString Titulo() const { return Etiqueta->text(); }
    void SetTitulo(const QString& Valor);
    TTituloPos TituloPos() const { return tituloPos; }
    void SetTituloPos(TTituloPos Valor);
    int TituloEsp() const { return tituloEsp; }
    void SetTituloEsp(int Valor);
    bool CentrarTitulo() const { return centrarTitulo; }
    void SetCentrarTitulo(bool Valor);
    int LongitudEdit() const { return longitudEdit; }
    void SetLongitudEdit(int Valor);
    int EdicionWidth() const { return edicionWidth; }
    void SetEdicionWidth(int Valor);
    int SalidaWidth() const { return salidaWidth; }
    void SetSalidaWidth(int Valor);
    ColoresEtiqueta EtiquetaColor() const { return etiquetaColor; }
    void SetEtiquetaColor(ColoresEtiqueta Valor);
    bool EtiquetaNegrita() const { return etiquetaNegrita; }
    void SetEtiquetaNegrita(bool Valor);
    TTamano Tamano() const { return tamano; }
    void SetTamano(TTamano Valor);
    int Posicionar() const { return posicionar; }
    void SetPosicionar(int Valor);

    // Stores the text and checks it (ComprobarIBAN, "reading" as the bar says).
    void SetText(const QString& Valor);
    void SetValor(const QVariant& Valor) override;
    void Pintar() override;

    // True when the first two letters of Texto are a country of the table and
    // Texto has its length (TextoSalida := "IBAN de " + country); a wrong
    // length shows its message; an unknown country gives False silently.
    // When the user leaves the field a foreign IBAN whose check digits are
    // wrong brings the question whether to keep it; nothing of this empties
    // a value while the bar reads a record.
    static bool ValidarIBANExtrajero(const QString& Texto, QString& TextoSalida, bool ConAviso = true);
    void ComprobarIBAN(bool Leyendo);

    // What ComprobarIBAN makes of a bank account that is not blank: Aceptada
    // false when it is refused (its message shown, or the question whether
    // to keep it answered No); Texto the account as the edit box shows it
    // (in blocks of four), Salida the Spanish bank's name or "IBAN de" and
    // the country. A plain entry field that takes an IBAN checks it so too.
    struct TRevision {
        bool Aceptada = true;
        QString Texto, Salida;
    };
    static TRevision Revisar(const QString& Texto, bool Leyendo);

    TTipoEntrada ClaseControl() const override { return TeIban; }

protected:
    void DoEnter() override;
    void DoExit() override;

private:
    void ColocarControles();
    void Rechazar();
    void MostrarAgrupado(const QString& texto, const QString& salida);
    bool BarraLeyendo() const;
    int ColorEtiquetaActual() const;
    void PonerTextoEdicion(const QString& t);

    bool reescribiendo = false;
    TTituloPos tituloPos = Izquierda;
    int tituloEsp = 40;
    bool centrarTitulo = false;
    int longitudEdit = 34;
    int maximoEdicion = 42;  // the edit box: LongitudEdit and the blanks of the blocks
    int edicionWidth = 185, salidaWidth = 135;
    ColoresEtiqueta etiquetaColor = Azul;
    bool etiquetaNegrita = false;
    TTamano tamano = Estandar;
    int posicionar = 0;
};

}  // namespace vkt
