// Fails while it is evaluated: the runner must stop with the message and the place.
console.log('main.js: about to fail');
throw new Error('the kitchen is on fire');
