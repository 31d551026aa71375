#pragma once
// What the tests of the line-listing windows share: the company of a
// fixture under the real main window, a window opened from its menu item,
// a column's texts and the texts printed.

#include "core/modVariablesPublicas.h"
#include "gui/ModeloRegistros.h"
#include "support/EmpresaPrueba.h"
#include "support/PruebaConPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

class PruebaSeleccion : public PruebaConPrincipal {
protected:
    void AbrirCon(const QString& plantilla) {
        pruebas::EmpresaEnEuros({}, plantilla);
        e = std::make_unique<pruebas::Entorno>();
        principal = std::make_unique<frmBrevantilo>();
        gFormPrincipal = principal.get();
        principal->show();
        QVERIFY(QTest::qWaitForWindowExposed(principal.get()));
    }
    void Cerrar() {
        CerrarPrincipal();
        gFormPrincipal = nullptr;
    }
    // The window the item opened as a new child window, or nullptr.
    template <class T>
    T* AbrirVentana(const QString& item) {
        const auto antes = principal->Area()->subWindowList().size();
        principal->Item(item)->trigger();
        QApplication::processEvents();
        QApplication::processEvents();
        const auto subs = principal->Area()->subWindowList(QMdiArea::CreationOrder);
        if (subs.size() != antes + 1) return nullptr;
        return qobject_cast<T*>(subs.last()->widget());
    }

    static QStringList Columna(const ModeloRegistros* m, int c) {
        QStringList r;
        for (int f = 0; f < m->rowCount(); ++f) r << m->Texto(f, c);
        return r;
    }
    QStringList Impresos() const {
        QStringList r;
        for (const impresion::Primitiva& x : e->impresion.primitivas)
            if (x.tipo == impresion::Primitiva::Texto && !x.texto.isEmpty()) r << x.texto;
        return r;
    }
};
