// CStatic2D<T>: a fixed number of rows, each a CDynamic1D<T> of the same
// length when made.  Rows and their elements are reached through checked
// accesses: an index outside the count throws the arrays' index text.  The
// one-dimensional arrays are those of every engine library
// (solid/base/engine_arrays.h).
#pragma once

#include "solid/base/engine_arrays.h"

template <class T>
class CStatic2D {
public:
    CStatic2D(int rows, int columns, const T& fill = T()) : m_rows(rows, CDynamic1D<T>(columns, fill)) {}
    CStatic2D(const CStatic2D&) = default;
    CStatic2D& operator=(const CStatic2D&) = default;
    virtual ~CStatic2D() = default;

    int GetRowCount() const { return m_rows.GetSize(); }
    CDynamic1D<T>& Row(int i) { return m_rows.At(i); }
    const CDynamic1D<T>& Row(int i) const { return m_rows.At(i); }
    T& At(int row, int column) { return Row(row).At(column); }
    const T& At(int row, int column) const { return Row(row).At(column); }

    // Assign and Add of each row both matrices have.
    void Assign(const CStatic2D& other)
    {
        const int n = GetRowCount() < other.GetRowCount() ? GetRowCount() : other.GetRowCount();
        for (int i = 0; i < n; ++i) Row(i).Assign(other.Row(i));
    }
    void Add(const CStatic2D& other)
    {
        const int n = GetRowCount() < other.GetRowCount() ? GetRowCount() : other.GetRowCount();
        for (int i = 0; i < n; ++i) Row(i).Add(other.Row(i));
    }

private:
    CStatic1D<CDynamic1D<T>> m_rows;
};
