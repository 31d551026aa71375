#pragma once
// What the document benchmarks share: a window as the record cycle needs it
// to show and save (boxes that keep their texts, lists with the sales and
// purchase entries), the raw SQLite connection the cycle is measured
// against, and the closing ratio lines.

#include "Comun.h"
#include "documents/design/CicloDocumento.h"
#include "documents/sales_document/frmDocVentas.h"
#include "platform/db/BaseDatos.h"

#include "platform/db/TextoEspanol.h"

#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <string>

// The window as the cycle needs it to show and save: boxes that keep their texts.
class VistaMinima : public VistaDocumento {
public:
    explicit VistaMinima(QString titulo) : titulo_(std::move(titulo)) {}
    CicloDocumento* ciclo = nullptr;
    std::map<int, QString> cajas;
    std::map<int, int> entradas;
    QString Texto(int i) const override { return cajas.count(i) ? cajas.at(i) : QString(); }
    void PonerTexto(int i, const QString& t) override {
        cajas[i] = t;
        ciclo->CampoCambiado();
    }
    bool Marcado(int) const override { return false; }
    void Marcar(int, bool) override {}
    QStringList Entradas(int i) const override {
        return i == docventas::kAplicar ? QStringList{QStringLiteral("Total"), QStringLiteral("Base Imponible")}
                                        : QStringList{QStringLiteral("Debidos"), QStringLiteral("Pagados")};
    }
    int Entrada(int i) const override { return entradas.count(i) ? entradas.at(i) : 0; }
    void ElegirEntrada(int i, int e) override { entradas[i] = e; }
    void PonerNombre(int, const QString&) override {}
    void HabilitarCampo(int, bool) override {}
    void LimitarCampo(int, int) override {}
    void HabilitarTodo(bool) override {}
    void HabilitarBotones(int, bool) override {}
    void Enfocar(int) override {}
    void MostrarPrimeraPestana() override {}
    void LimpiarOtros() override {}
    void MostrarTotales(const FigurasPantalla*) override {}
    void MostrarMoneda(int) override {}
    QString Etiqueta(int) const override { return QString(); }
    QString Titulo() const override { return titulo_; }
    bool ElegirRegistro(const QString&, const QString&, const QString&, QString&, QString&) override { return false; }
    QString PedirSerieNumero(const QString&, const QString&, const QString&, const QString&) override { return QString(); }
    void Imprimir(const QString&, std::int32_t, const QString&, const QString&) override {}
    void Cerrar() override {}

private:
    QString titulo_;
};

// The company file opened by SQLite itself, with the same collation and LIKE.
struct Crudo {
    sqlite3* h = nullptr;
    Crudo() {
        sqlite3_open_v2("01.MDB", &h, SQLITE_OPEN_READWRITE, nullptr);
        db::RegistrarTextoEspanol(h);
    }
    ~Crudo() { sqlite3_close(h); }
    sqlite3_stmt* Preparar(const char* sql) const {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        return st;
    }
};

// A document window of a kind on the minimal view, loaded.
struct VentanaMinima {
    VistaMinima vista;
    CicloDocumento ciclo;
    VentanaMinima(const QString& tipo, DatosDocumento datos) : vista(tipo), ciclo(vista, std::move(datos)) {
        vista.ciclo = &ciclo;
        ciclo.Cargar();
    }
};

// The cycle showing document 'numero', each iteration.
inline void MostrarCiclo(benchmark::State& s, CicloDocumento& ciclo, int numero) {
    for (auto _ : s) {
        ciclo.MostrarNumero(numero);
        benchmark::DoNotOptimize(ciclo.Figuras().total);
    }
}

// The cycle saving document 'numero' after one header box changed, each iteration.
inline void GuardarCiclo(benchmark::State& s, VentanaMinima& v, int numero, int caja, const QString& texto) {
    v.ciclo.MostrarNumero(numero);
    for (auto _ : s) {
        v.vista.cajas[caja] = texto;
        v.ciclo.CampoCambiado();
        v.ciclo.guarda_registro();
        if (v.ciclo.modificado()) s.SkipWithError("the save failed");
    }
}

// The documents of a benchmark company by the two statements given (a
// header's takes its number; a line's its number, line, article and
// quantity): 'documentos' of two lines numbered from 2500001, then 'grande'
// with 'lineas' lines over the articles P1 .. P<articulos>.
inline void LlenarDocumentos(const QString& cabecera, const QString& linea, int documentos, int grande, int lineas, int articulos) {
    db::BaseDatos& bd = BaseDatosCompartida();
    for (int n = 1; n <= documentos; ++n) {
        const int numero = 2500000 + n;
        bd.Execute(cabecera, {db::Valor(numero)});
        for (int l = 1; l <= 2; ++l)
            bd.Execute(linea, {db::Valor(numero), db::Valor(l), db::Valor(QStringLiteral("P%1").arg(l)), db::Valor(float(l))});
    }
    bd.Execute(cabecera, {db::Valor(grande)});
    for (int l = 1; l <= lineas; ++l)
        bd.Execute(linea, {db::Valor(grande), db::Valor(l), db::Valor(QStringLiteral("P%1").arg(l % articulos + 1)), db::Valor(float(l % 7 + 1))});
}

// The raw pass of a show: the header and the lines of the document read whole.
inline void MostrarCrudo(benchmark::State& s, const QString& tipo, int numero) {
    Crudo c;
    sqlite3_stmt* cab = c.Preparar(("SELECT * FROM \"Cabecera " + tipo + "\" WHERE \"Numero\" = ?").toUtf8().constData());
    sqlite3_stmt* lin = c.Preparar(("SELECT * FROM \"Lineas " + tipo + "\" WHERE \"Numero\" = ? ORDER BY \"Linea\"").toUtf8().constData());
    for (auto _ : s) {
        double suma = 0;
        for (sqlite3_stmt* st : {cab, lin}) {
            sqlite3_bind_int(st, 1, numero);
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int i = 0; i < sqlite3_column_count(st); ++i) suma += sqlite3_column_bytes(st, i);
            sqlite3_reset(st);
        }
        benchmark::DoNotOptimize(suma);
    }
    sqlite3_finalize(cab);
    sqlite3_finalize(lin);
}

// "Mostrar / SQLite crudo: <ratio>" and the same for Guardar, each cycle
// benchmark against its raw pass.
inline void Razones(const Informe& informe) {
    for (const char* que : {"Mostrar", "Guardar"}) {
        const double ciclo = informe.Tiempo(std::string("BM_") + que + "_Ciclo");
        const double crudo = informe.Tiempo(std::string("BM_") + que + "_SQLite");
        if (crudo > 0) std::printf("\n%s / SQLite crudo: %.2f (objetivo: <= 3,0)", que, ciclo / crudo);
    }
    std::printf("\n");
}
