#pragma once

#include <QIcon>
#include <QImage>

/// A skin picture from the program's resources, decoded once per run; a bitmap laid out as
/// the skin generator writes the pictures shown at start is used in place, without a copy.
QImage skinPicture(const QString& resource);

/// The program's icon for its windows, from the bitmap in the resources.
QIcon programIcon();
