// left out of the README
