// Only the depth is kept.
precision mediump float;

void main() {
}
