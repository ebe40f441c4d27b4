#pragma once
// The in-memory description of one numbered data file: number, table name and
// the ordered fields, each with a value slot. A plain container.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace vkt {

enum TiposDeCampos {
    tcTexto,
    tcEntero,
    tcNumero,
    tcFecha,
    tcBooleano,
    tcOpciones,
    tcContrasena,
    tcHora,
    tcAnoMes,
    tcMesDia,
    tcMemo,
    tcBlob,
    tcEnteroLargo,
    tcImporte,
    tcNumeroCorto,
    tcDni
};

// Storage kind of a field: 1 text, 2 integer, 3 floating point, 4 yes/no
// flag, 5 memo, 6 binary object, 0 none.
int TipoDatoDeCampo(int tipoCampo);

struct TCampo {
    int Posicion = 0;
    QString Nombre;
    QString Descripcion;
    TiposDeCampos TipoCampo = tcTexto;
    int TipoDato = 0;
    bool EsClave = false;
    QVariant Valor;
    int Tamano = 0;
};

class TFichero {
public:
    int Numero = 0;
    QString Nombre;
    bool Temporal = false;
    int NumeroCampos = 0;
    std::vector<TCampo> Campos;

    // By the 1-based type code of the catalogue (1..16; any other code gives
    // tcTexto with no storage kind).
    void AnadirCampo(const QString& nombre, const QString& descripcion, int indiceTipoCampo, bool clave, int Tamano,
                     int posicion);
    void AnadirCampo(const QString& nombre, const QString& descripcion, TiposDeCampos tipoCampo, bool clave,
                     int Tamano, int posicion);

    // Copies; an empty TCampo when there is no such field. Names compare
    // exactly; a repeated name resolves to its last field.
    TCampo GetCampo(int indice) const;
    TCampo GetCampo(const QString& nombre) const;
    TCampo SetValor(const QString& nombre, const QVariant& valor);
    TCampo SetValor(int indice, const QVariant& valor);

    QStringList Claves() const;
    bool EsClave(const QString& nombreCampo) const;

private:
    int UltimoDeNombre(const QString& nombre) const;  // 0-based, -1 when none
};

}  // namespace vkt
