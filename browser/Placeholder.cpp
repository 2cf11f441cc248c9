// Placeholder until the windows of this folder land.
