#pragma once

// Both do nothing while the view is closed.

/// Asks for an image and shows it behind the unit square. Without a usable one, the old backdrop stays.
void LoadBackdrop();
void RemoveBackdrop();
