#pragma once
// The OEM information control: reads "OEMinfo.bin" (product name, maker, telephone,
// logo) and answers its values by name.
#include "OEMVariables.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;

class OEMInfo : public QWidget {
  Q_OBJECT
 public:
  explicit OEMInfo(QWidget* parent = nullptr);

  // Reads and parses the file; false on any failure (the records read before a
  // malformed one are kept). Nothing is shown or logged.
  bool OpenFile(const QString& FileName);
  // The logo built from the "OEMImage" record, also kept in Picture1; raises
  // RaisedError when there is no such record or its bytes are no picture.
  QPixmap GetImage();
  // The value of the record with that name (case ignored); "" when absent.
  QString GetValue(const QString& VarName) const;

  const OEMVariables& Variables() const { return variables_; }

  // 420 twips square, whatever size it is given.
  static constexpr int kSizeTwips = 420;

 private:
  void LoadOemImage();

  QLabel* Picture1;
  QLabel* Label1;
  OEMVariables variables_;
};
