// The triangles of an area table.  Each measures itself as a surveyor's
// table does: by base and height, or by its two legs when it has a right
// angle, each rounded to the table's precision; it keeps its label and the
// formula for the table and draws itself into the area-table workspace.
#pragma once

#include <string>

class CTovwinDoc;
class SansyaWorkspace;
struct SANSYA_PARAM;

class CATCObject {
public:
    CATCObject() = default;
    virtual ~CATCObject() = default;
    CATCObject(const CATCObject&) = delete;
    CATCObject& operator=(const CATCObject&) = delete;

    virtual double GetArea() const { return 0.0; }
    virtual double GetShownArea() const { return 0.0; }
    virtual void Draw(SansyaWorkspace&, int) const {}
    virtual std::string GetFormula() const { return std::string(); }
    virtual void GetFormulas(std::string& spaced, std::string& tabbed) const
    {
        spaced.clear();
        tabbed.clear();
    }

    const SANSYA_PARAM* m_pParam = nullptr;  // the run's parameters, not owned
    void* m_pSpare = nullptr;
    CTovwinDoc* m_pDoc = nullptr;            // not owned
    int m_nNumber = 0;
    double m_dArea = 0.0;       // exact area, real square millimetres
    double m_dShownArea = 0.0;  // from the rounded measures, square of the table's unit
    std::string m_strLabel;
    std::string m_strFormula;     // "b × h ÷ 2", Shift-JIS
    std::string m_strFormulaTab;  // the same with tabs between the items
    double m_dScale = 1.0;        // the document's scale factor
};

// The two measures of a triangle in real millimetres: the legs at its
// right angle, or its base and height.
struct TriangleMeasures {
    double first = 0;
    double second = 0;
    int right_corner = 0;  // 1..3, 0 when no corner is right-angled
    int base = 0;          // 1 for V1V2, 2 for V2V3, 3 for V3V1 (no right angle)
};

class CATTriAngle : public CATCObject {
public:
    CATTriAngle(double x1, double y1, double x2, double y2, double x3, double y3, int number,
                const SANSYA_PARAM* param, CTovwinDoc* doc, void* spare);

    double GetArea() const override;
    double GetShownArea() const override;
    // Appends the sides (when flag is set), the legs' texts or the dashed
    // height, the label circle, the label and the base and height texts.
    void Draw(SansyaWorkspace& work, int flag) const override;
    std::string GetFormula() const override;
    void GetFormulas(std::string& spaced, std::string& tabbed) const override;

    TriangleMeasures Measure() const;

    double m_x1, m_y1, m_x2, m_y2, m_x3, m_y3;
};
