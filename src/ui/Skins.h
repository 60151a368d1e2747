#pragma once

#include <QImage>

/// A skin picture from the program's resources, decoded once per run.
QImage skinPicture(const QString& resource);
